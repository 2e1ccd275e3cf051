#include "platform/data/JournalFacts.h"

#include <QFile>
#include <QRandomGenerator>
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

JournalJudgement JudgeJournal(const JournalFacts& journal, const FileFacts& file) {
    if (!journal.problem.isEmpty())
        return {JournalOwner::Foreign, journal.problem};
    // SQLite journals only pages that the file held before the transaction.
    if (journal.highestPage > journal.initialPages)
        return {JournalOwner::Foreign, QStringLiteral("the journal holds page %1 of a file of %2 pages")
                                           .arg(journal.highestPage)
                                           .arg(journal.initialPages)};
    const QByteArray& page = file.firstPage;
    const uint32_t pageSize = HeaderPageSize(page);
    if (pageSize == 0)
        return {JournalOwner::Undecided, QStringLiteral("the file's header names no page size")};
    const QString born = QStringLiteral("; but the file was made after the journal was last written");
    if (journal.firstPage) {
        const QByteArray& before = *journal.firstPage;
        const uint32_t counterBefore = Get32(before, kChangeCounter);
        const uint32_t counter = Get32(page, kChangeCounter);
        const bool stable = SameStableFields(page, before);
        // Until page 1 reaches the file, the file's page 1 is the journal's copy itself.
        if (counter == counterBefore && page == before) {
            QString why = QStringLiteral("the file's page 1 is the journal's copy");
            if (counter <= 1)
                return {JournalOwner::Undecided,
                        why + QStringLiteral(", with the change counter %1 that every fresh copy of a file of its "
                                             "size carries")
                                  .arg(counter)};
            if (file.bornAfterJournal)
                return {JournalOwner::Undecided, why + born};
            return {JournalOwner::Own, why};
        }
        // Page 1 reaches the file only with the change counter of the journal's copy plus one.
        if (counter == counterBefore + 1 && Get32(page, kVersionValidFor) == counter) {
            const QString why = QStringLiteral("the file's change counter follows the journal's");
            if (!stable)
                return {JournalOwner::Undecided,
                        why + QStringLiteral(", but its page size, schema format or application id differs")};
            if (file.bornAfterJournal)
                return {JournalOwner::Undecided, why + born};
            return {JournalOwner::Own, why};
        }
        if (counter == counterBefore && !stable)
            return {JournalOwner::Undecided, QStringLiteral("the file's change counter is the journal's, but its "
                                                            "page size, schema format or application id differs")};
        return {JournalOwner::Foreign, QStringLiteral("the journal was written for a file whose change counter was "
                                                      "%1; this file's is %2")
                                           .arg(counterBefore)
                                           .arg(counter)};
    }
    // Until its transaction ends a file only grows: its own journal never names more than it holds.
    const qint64 before = static_cast<qint64>(journal.initialPages) * journal.pageSize;
    if (file.bytes < before)
        return {JournalOwner::Foreign,
                QStringLiteral("the journal was written for a file of %1 bytes; this file has %2")
                    .arg(before)
                    .arg(file.bytes)};
    return {JournalOwner::Undecided, QStringLiteral("the journal holds no copy of page 1")};
}

bool GiveOwnChangeCounter(const QString& path) {
    // Never 0 or 1, which fresh files carry, and far from the wrap, which a counter plus one would cross.
    const quint32 counter = 2 + QRandomGenerator::system()->bounded(0xf0000000u);
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(counter, bytes.data());
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.size() >= 100 && file.seek(kChangeCounter) &&
           file.write(bytes) == 4 && file.seek(kVersionValidFor) && file.write(bytes) == 4 && file.flush();
}

} // namespace platform
