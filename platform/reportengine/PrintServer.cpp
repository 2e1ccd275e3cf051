#include "platform/reportengine/PrintServer.h"

#include "platform/com/Error.h"
#include "platform/posix/FileDescriptor.h"
#include "platform/reportengine/PrintService.h"

#include <QFile>

#include <cups/cups.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

namespace platform::reportengine {

namespace {

std::atomic<std::chrono::milliseconds::rep> g_wait{5000};

// An option list of libcups, freed on every path.
class Options final {
public:
    Options() = default;
    ~Options() { cupsFreeOptions(m_count, m_list); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void Add(const QByteArray& name, const QByteArray& value) {
        m_count = cupsAddOption(name.constData(), value.constData(), m_count, &m_list);
    }
    int Count() const { return m_count; }
    cups_option_t* List() const { return m_list; }

private:
    int m_count = 0;
    cups_option_t* m_list = nullptr;
};

// A destination list of libcups, freed on every path.
class Dests final {
public:
    explicit Dests(http_t* http) : m_count(cupsGetDests2(http, &m_list)) {}
    ~Dests() { cupsFreeDests(m_count, m_list); }
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
    int Count() const { return m_count; }
    const cups_dest_t& operator[](int i) const { return m_list[i]; }

private:
    cups_dest_t* m_list = nullptr;
    int m_count;
};

// The server's words for its last answer.
QString ServerWords() {
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

QString SystemWords(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// Why a connection failed. libcups tells a local socket that is not there as a host that is down.
QString ConnectWords(int error) {
    const char* server = cupsServer();
    struct stat socket {};
    if (server[0] == '/' && ::stat(server, &socket) != 0)
        error = errno;
    return SystemWords(error);
}

// The choices of a driver's ColorModel that print in black and white.
constexpr const char* kGreyModels[] = {"Gray",       "Grey",       "Grayscale", "Greyscale", "Mono",
                                       "Monochrome", "BlackWhite", "BW",        "Black",     "KGray"};

// The default of a PPD's ColorModel, from its "*DefaultColorModel: choice" line.
std::optional<bool> DefaultGreyscaleOf(const QByteArray& ppd) {
    static const QByteArray key = QByteArrayLiteral("*DefaultColorModel:");
    for (const QByteArray& line : ppd.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QString choice = QString::fromLatin1(line.mid(key.size()).trimmed());
        for (const char* grey : kGreyModels)
            if (choice.compare(QLatin1String(grey), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    return std::nullopt;
}

} // namespace

std::chrono::milliseconds PrintServerWait() {
    return std::chrono::milliseconds(g_wait.load());
}

void SetPrintServerWaitForTesting(std::chrono::milliseconds wait) {
    g_wait = wait.count();
}

// A connection to the print server whose every wait (connecting, each answer, each write) ends after
// PrintServerWait(): libcups would wait a minute for each answer, several times over for one print.
class PrintServer::Connection final {
public:
    Connection() : m_wait(PrintServerWait()) {
        // Made first and connected apart, so that a connection that fails keeps the system's cause.
        m_http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
        if (!m_http)
            Unavailable(QStringLiteral("its address cannot be used"));
        if (httpReconnect2(m_http.get(), static_cast<int>(m_wait.count()), nullptr) != 0)
            Unavailable(ConnectWords(httpError(m_http.get())));
        httpSetTimeout(m_http.get(), static_cast<double>(m_wait.count()) / 1000.0, &Connection::OnTimeout, this);
    }

    http_t* Http() const { return m_http.get(); }

    // After a request failed: throws when the server did not answer in time or could not be reached.
    void ThrowIfSilent() const {
        if (m_timedOut)
            Unavailable(QStringLiteral("%1 (%2 ms)").arg(SystemWords(ETIMEDOUT)).arg(m_wait.count()));
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
            const int error = httpError(m_http.get());
            Unavailable(error ? SystemWords(error) : ServerWords());
        }
    }

    // Where the server was looked for and why it could not be used.
    [[noreturn]] static void Unavailable(const QString& cause) {
        const QString server = QString::fromUtf8(cupsServer());
        throw PrintRefused(
            ErrorNumber::PrinterUnavailable,
            QStringLiteral("The print server %1 cannot be reached or does not answer: %2").arg(server, cause),
            {server, cause});
    }

private:
    struct CloseHttp {
        void operator()(http_t* http) const { httpClose(http); }
    };

    // Gives up at the first wait that ran out, and at once at any wait after it: libcups tries some
    // requests again on its own.
    static int OnTimeout(http_t* http, void* connection) {
        static_cast<Connection*>(connection)->m_timedOut = true;
        httpSetTimeout(http, kGivenUp, &Connection::OnTimeout, connection);
        return 0;
    }
    static constexpr double kGivenUp = 0.001; // seconds

    std::chrono::milliseconds m_wait;
    bool m_timedOut = false;
    std::unique_ptr<http_t, CloseHttp> m_http;
};

PrintServer::PrintServer(const QString& printer)
    : m_printer(printer), m_name(printer.section(u'/', 0, 0).toUtf8()), m_connection(std::make_unique<Connection>()) {
    // Asked of the server on this connection alone: libcups's own look-up of a name (cupsGetNamedDest)
    // asks again on a connection of its own, with its own minute, when the first answer does not come.
    // An instance ("Office/draft") is a set of options of this user's; the server knows its printer.
    if (!m_name.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         m_name.constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        ippDelete(cupsDoRequest(m_connection->Http(), request, "/")); // takes the request
        if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return;
        m_connection->ThrowIfSilent(); // a server that does not answer is no printer removed
    }
    if (m_name.isEmpty() || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        throw PrintRefused(ErrorNumber::PrinterNotFound,
                           QStringLiteral("The printer \"%1\" is not set up on the print server").arg(printer),
                           {printer});
    Refuse(QStringLiteral("The print server cannot find the printer"), ServerWords());
}

PrintServer::~PrintServer() = default;

std::vector<Destination> PrintServer::Destinations() {
    const Connection connection;
    const Dests dests(connection.Http());
    if (dests.Count() == 0) {
        connection.ThrowIfSilent();
        // None set up is answered "not found"; any other refusal is no list of printers either.
        if (const ipp_status_t status = cupsLastError();
            status != IPP_STATUS_OK && status != IPP_STATUS_ERROR_NOT_FOUND)
            Connection::Unavailable(ServerWords());
    }
    std::vector<Destination> all;
    for (int i = 0; i < dests.Count(); ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += u'/' + QString::fromUtf8(dests[i].instance);
        all.push_back(Destination{.Name = name, .IsDefault = dests[i].is_default != 0});
    }
    return all;
}

std::optional<bool> PrintServer::DriverDefaultGreyscale() {
    const platform::FileDescriptor file(::memfd_create("ppd", MFD_CLOEXEC));
    if (file.Get() < 0) {
        qWarning("The driver of \"%s\" cannot be read: %s", m_name.constData(), qPrintable(SystemWords(errno)));
        return std::nullopt;
    }
    const QByteArray resource = QByteArrayLiteral("/printers/") + m_name + QByteArrayLiteral(".ppd");
    const http_status_t status = cupsGetFd(m_connection->Http(), resource.constData(), file.Get());
    if (status != HTTP_STATUS_OK) {
        m_connection->ThrowIfSilent();
        return std::nullopt; // a printer without a driver of its own (not found) keeps the server's default
    }
    QFile ppd;
    if (::lseek(file.Get(), 0, SEEK_SET) != 0 || !ppd.open(file.Get(), QIODevice::ReadOnly))
        return std::nullopt;
    return DefaultGreyscaleOf(ppd.readAll());
}

int PrintServer::Submit(const QString& title, const QString& path, const QStringList& options) {
    Options list;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        list.Add(options[i].toUtf8(), options[i + 1].toUtf8());
    const int job = cupsPrintFile2(m_connection->Http(), m_name.constData(), QFile::encodeName(path).constData(),
                                   title.toUtf8().constData(), list.Count(), list.List());
    if (job <= 0) {
        m_connection->ThrowIfSilent();
        Refuse(QStringLiteral("The print server did not take the job"), ServerWords());
    }
    return job;
}

void PrintServer::Refuse(const QString& what, const QString& words) const {
    throw PrintRefused(ErrorNumber::PrinterError, QStringLiteral("%1 for \"%2\": %3").arg(what, m_printer, words),
                       {m_printer, words});
}

} // namespace platform::reportengine
