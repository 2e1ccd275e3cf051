#include "platform/reportengine/PrintServer.h"

#include "platform/com/Error.h"
#include "platform/reportengine/PrintService.h"

#include <QFile>

#include <cups/cups.h>

#include <system_error>

namespace platform::reportengine {

namespace {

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

// The server's words for its last answer.
QString ServerWords() {
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

} // namespace

void PrintServer::CloseHttp::operator()(http_t* http) const {
    httpClose(http);
}

void PrintServer::FreeDest::operator()(cups_dest_t* dest) const {
    cupsFreeDests(1, dest);
}

PrintServer::PrintServer(const QString& printer) : m_printer(printer) {
    // Made first and connected apart, so that a connection that fails keeps the system's cause: the
    // server has no words then, so the words name where it was looked for.
    m_http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
    if (!m_http)
        Refuse(QStringLiteral("The print server's address cannot be used"), QString::fromUtf8(cupsServer()));
    if (httpReconnect2(m_http.get(), 30000, nullptr) != 0)
        Refuse(QStringLiteral("The print server does not answer"),
               QStringLiteral("%1: %2").arg(
                   QString::fromUtf8(cupsServer()),
                   QString::fromStdString(std::generic_category().message(httpError(m_http.get())))));
    const QByteArray name = printer.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = printer.section(u'/', 1).toUtf8();
    // Asked for no name, libcups would answer the default printer.
    if (!name.isEmpty())
        m_dest.reset(
            cupsGetNamedDest(m_http.get(), name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (m_dest)
        return;
    // A name that is no destination is answered "not found", or with nothing at all.
    const ipp_status_t status = cupsLastError();
    if (name.isEmpty() || status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND)
        throw PrintRefused(ErrorNumber::PrinterNotFound,
                           QStringLiteral("The printer \"%1\" is not set up on the print server").arg(printer),
                           {printer});
    Refuse(QStringLiteral("The print server cannot find the printer"), ServerWords());
}

PrintServer::~PrintServer() = default;

int PrintServer::Submit(const QString& title, const QString& path, const QStringList& options) {
    Options list;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        list.Add(options[i].toUtf8(), options[i + 1].toUtf8());
    const int job = cupsPrintFile2(m_http.get(), m_dest->name, QFile::encodeName(path).constData(),
                                   title.toUtf8().constData(), list.Count(), list.List());
    if (job <= 0)
        Refuse(QStringLiteral("The print server did not take the job"), ServerWords());
    return job;
}

void PrintServer::Refuse(const QString& what, const QString& words) const {
    throw PrintRefused(ErrorNumber::PrinterError, QStringLiteral("%1 for \"%2\": %3").arg(what, m_printer, words),
                       {m_printer, words});
}

} // namespace platform::reportengine
