/*
 * Gives the log writer, hub and report printer their bodies, and builds a language's string table
 * from its built file. A hub loads its table once, when constructed, so only SetStringTable or
 * failStringTable change what StringTable later gives. HubWithWriter wires the writer in through
 * the generic application object, not through the hub itself.
 */
#include "tests/support/Fakes.h"

#include "common/ResourceIDs.h"
#include "platform/com/Error.h"
#include "platform/data/Dictionary.h"
#include "tests/support/StringTableFile.h"
#include "tests/support/TempDir.h"

#include <stdexcept>

namespace test {

int32_t RecordingLogWriter::OpenLogTrace(const QString& strLogTraceDir, bool bIsLogOn, bool bIsTraceOn) {
    m_dir = strLogTraceDir;
    logOn = bIsLogOn;
    traceOn = bIsTraceOn;
    return 0;
}

// The throw comes before the switch test, so failWrites makes even a switched-off file fail; a
// line written while off is kept nowhere and answers -1.
int32_t RecordingLogWriter::Write(bool on, QStringList& lines, const QString& line) {
    if (failWrites)
        throw std::runtime_error("disk full");
    if (!on)
        return -1;
    lines << line;
    allLines << line;
    if (onWrite) {
        // The callback may clear or replace itself, which destroys the closure it runs in; a copy
        // keeps that closure and what it captured alive until the call returns.
        const std::function<void(const QString&)> callback = onWrite;
        callback(line);
    }
    return static_cast<int32_t>(line.size());
}

platform::DictionaryPtr LoadStringTable(amb::EnumSupportedLocaleID lcid) {
    const StringTableFile file =
        StringTableFile::Load(BuiltShareDir() + QLatin1Char('/') + QString::number(static_cast<int32_t>(lcid)) +
                              QStringLiteral("/AmbResources.tsv"));
    auto table = std::make_shared<platform::Dictionary>();
    // Each id from 1 to kLastId gets a key, including those the file lacks, so a lookup by any id
    // in that range finds an entry.
    for (int32_t id = 1; id <= amb::res::kLastId; ++id)
        table->SetItem(QString::number(id), file.texts.value(id));
    return table;
}

FakeHub::FakeHub(amb::EnumSupportedLocaleID guiLocale) : m_stringTable(LoadStringTable(guiLocale)) {
    m_GUILocaleID = guiLocale;
}

platform::DictionaryPtr FakeHub::StringTable() {
    if (failStringTable)
        throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("FakeHub"));
    return m_stringTable;
}

std::shared_ptr<FakeHub> HubWithWriter(const orv::ILogTraceWriterPtr& writer, amb::EnumSupportedLocaleID guiLocale) {
    auto generic = std::make_shared<FakeGenericApplication>();
    generic->SetLogTraceWriter(writer);
    auto hub = std::make_shared<FakeHub>(guiLocale);
    hub->SetOrvApplication(generic);
    return hub;
}

amb::EnumReportError FakeReportPrinter::PrintReport(const platform::DictionaryPtr& dict) {
    // With report name "Balance Sheet" and an ID of 7, this records "Balance Sheet:7".
    printed << m_reportName + QLatin1Char(':') + dict->Item(QStringLiteral("ID")).ToString();
    calls << QStringLiteral("PrintReport");
    dictionaries.push_back(dict->Items());
    return result;
}

} // namespace test
