#pragma once

#include <QString>
#include <QStringList>

#include <memory>

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;

namespace platform::reportengine {

// One destination of the print server (CUPS), named as the print dialog names it ("Office" or
// "Office/instance"), through libcups on a connection of its own. Nothing here chooses another printer:
// a name the server does not know is refused, never replaced by its default.
class PrintServer final {
public:
    // Connects and finds the destination. Throws PrintRefused: PrinterNotFound (the name) when the
    // server knows no such destination; PrinterError (the name, the server's words) when it does not
    // answer.
    explicit PrintServer(const QString& printer);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Hands the file to the destination with the options (name, value, ...) over the destination's own
    // (an instance's); answers the job's number once the server holds the file. Throws PrintRefused
    // (PrinterError: the name, the server's words) when the server does not take it.
    int Submit(const QString& title, const QString& path, const QStringList& options);

private:
    struct CloseHttp {
        void operator()(http_t* http) const;
    };
    struct FreeDest {
        void operator()(cups_dest_t* dest) const;
    };

    [[noreturn]] void Refuse(const QString& what, const QString& words) const;

    QString m_printer;
    std::unique_ptr<http_t, CloseHttp> m_http;
    std::unique_ptr<cups_dest_t, FreeDest> m_dest;
};

} // namespace platform::reportengine
