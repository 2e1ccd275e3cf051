#include "platform/data/JournalFacts.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace platform {

namespace {

constexpr char kMagic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
constexpr int kMagicSize = 8;
constexpr int kHeaderFields = 28; // magic, record count, nonce, initial pages, sector size, page size
constexpr uint32_t kRecordsToFileEnd = 0xffffffff;
constexpr qint64 kPendingByte = 0x40000000; // SQLite's lock bytes: the page holding it is never journaled
constexpr int kChangeCounter = 24;
constexpr int kVersionValidFor = 92;

uint32_t Get32(const QByteArray& bytes, qsizetype offset) {
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

bool IsPowerOfTwoIn(uint32_t value, uint32_t low, uint32_t high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// SQLite's record checksum: the nonce plus every 200th byte counted back from the page's end.
uint32_t Checksum(uint32_t nonce, const QByteArray& page) {
    uint32_t sum = nonce;
    for (qsizetype i = page.size() - 200; i > 0; i -= 200)
        sum += static_cast<uint8_t>(page[i]);
    return sum;
}

// Header fields no transaction changes: a journal whose page 1 differs in one is another file's.
struct StableField {
    int offset;
    int size;
};
constexpr StableField kStableFields[] = {
    {.offset = 16, .size = 2}, // page size
    {.offset = 20, .size = 4}, // reserved bytes, payload fractions
    {.offset = 44, .size = 4}, // schema format
    {.offset = 56, .size = 4}, // text encoding
    {.offset = 68, .size = 4}, // application id
};
static_assert(std::all_of(std::begin(kStableFields), std::end(kStableFields),
                          [](const StableField& f) { return f.offset + f.size <= 100; }));

bool SameStableFields(const QByteArray& a, const QByteArray& b) {
    return std::all_of(std::begin(kStableFields), std::end(kStableFields),
                       [&](const StableField& f) { return a.mid(f.offset, f.size) == b.mid(f.offset, f.size); });
}

} // namespace

uint32_t HeaderPageSize(const QByteArray& header) {
    if (header.size() < 100)
        return 0;
    const uint32_t size = qFromBigEndian<quint16>(header.constData() + 16);
    return size == 1 ? 65536 : size;
}

JournalFacts ReadJournalFacts(const QString& journalPath) {
    JournalFacts facts;
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly)) {
        facts.readable = false;
        facts.problem = QStringLiteral("the journal cannot be read (%1)").arg(file.errorString());
        return facts;
    }
    const qint64 size = file.size();
    const QByteArray first = file.read(kHeaderFields);
    if (first.size() < kHeaderFields || !first.startsWith(QByteArray(kMagic, kMagicSize))) {
        facts.problem = QStringLiteral("the journal has no journal header");
        return facts;
    }
    const uint32_t sector = Get32(first, 20);
    facts.pageSize = Get32(first, 24);
    facts.initialPages = Get32(first, 16);
    if (!IsPowerOfTwoIn(facts.pageSize, 512, 65536) || !IsPowerOfTwoIn(sector, 32, 65536) || size < sector) {
        facts.problem = QStringLiteral("the journal's header names no valid page or sector size");
        return facts;
    }
    const uint32_t pendingPage = static_cast<uint32_t>(kPendingByte / facts.pageSize) + 1;
    const qint64 recordSize = facts.pageSize + 8;
    qint64 offset = 0;
    for (;;) {
        // Each segment begins on a sector boundary with a header of its own (and a nonce of its own).
        if (!file.seek(offset) || offset + sector > size)
            break;
        const QByteArray header = file.read(kHeaderFields);
        if (!header.startsWith(QByteArray(kMagic, kMagicSize)))
            break;
        uint32_t records = Get32(header, 8);
        const uint32_t nonce = Get32(header, 12);
        offset += sector;
        if (records == kRecordsToFileEnd)
            records = static_cast<uint32_t>((size - offset) / recordSize);
        if (!file.seek(offset))
            break;
        for (uint32_t r = 0; r < records; ++r) {
            const QByteArray record = file.read(recordSize);
            if (record.size() < recordSize)
                return facts;
            const uint32_t page = Get32(record, 0);
            const QByteArray data = record.mid(4, facts.pageSize);
            // SQLite stops its playback at the first record that fails so: nothing after it counts.
            if (page == 0 || page == pendingPage || Checksum(nonce, data) != Get32(record, recordSize - 4))
                return facts;
            ++facts.records;
            facts.highestPage = std::max(facts.highestPage, page);
            if (page == 1 && !facts.firstPage)
                facts.firstPage = data;
            offset += recordSize;
        }
        offset = (offset + sector - 1) / sector * sector;
    }
    return facts;
}

JournalJudgement JudgeJournal(const JournalFacts& journal, const QByteArray& firstPage, qint64 filePages) {
    if (!journal.problem.isEmpty())
        return {JournalOwner::Foreign, journal.problem};
    const uint32_t pageSize = HeaderPageSize(firstPage);
    if (pageSize != journal.pageSize)
        return {JournalOwner::Foreign, QStringLiteral("the journal's pages are of %1 bytes, the file's of %2")
                                           .arg(journal.pageSize)
                                           .arg(pageSize)};
    // SQLite journals only pages that the file held before the transaction.
    if (journal.highestPage > journal.initialPages)
        return {JournalOwner::Foreign, QStringLiteral("the journal holds page %1 of a file of %2 pages")
                                           .arg(journal.highestPage)
                                           .arg(journal.initialPages)};
    const uint32_t counter = Get32(firstPage, kChangeCounter);
    if (journal.firstPage) {
        // Page 1 reaches the file only with the change counter of the journal's copy plus one; until
        // then the file's page 1 is the journal's copy itself.
        const QByteArray& before = *journal.firstPage;
        const uint32_t counterBefore = Get32(before, kChangeCounter);
        if (counter == counterBefore && firstPage.left(journal.pageSize) == before)
            return {JournalOwner::Own, QStringLiteral("the file's page 1 is the journal's copy")};
        if (counter == counterBefore + 1 && Get32(firstPage, kVersionValidFor) == counter &&
            SameStableFields(firstPage, before))
            return {JournalOwner::Own, QStringLiteral("the file's change counter follows the journal's")};
        return {JournalOwner::Foreign, QStringLiteral("the journal was written for a file whose change counter was "
                                                      "%1; this file's is %2")
                                           .arg(counterBefore)
                                           .arg(counter)};
    }
    // Until its transaction ends a file only grows: its own journal never names more pages than it has.
    if (filePages < journal.initialPages)
        return {JournalOwner::Foreign,
                QStringLiteral("the journal was written for a file of %1 pages; this file has %2")
                    .arg(journal.initialPages)
                    .arg(filePages)};
    return {JournalOwner::Undecided, QStringLiteral("the journal holds no copy of page 1")};
}

} // namespace platform
