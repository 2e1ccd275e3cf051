/*
 * Checks how an application folder's AmbResources.tsv is read into the hub's string table. A
 * hand-written file exercises each parsing rule, and a Korean table with gaps shows where missing
 * ids take their text from. Each file is written after Install and before OpenApplication, which
 * is when the table is loaded.
 */
#include "tests/application/HubFixture.h"

#include "application/StringTableFile.h"
#include "common/ResourceIDs.h"

// The loader reads exactly the ids the program names; a text added past the last id would read as "".
// An id the application folder's table lacks (an older version's table) shows the program's own installed text.

using StringTable = test::HubFixture;

TEST_F(StringTable, FileRulesCommentsEscapesUnknownIdsAndTheLengthLimit) {
    Install();
    const QString longKorean = QString(300, QChar(0xAC00)); // 가 x 300
    // This is 253 one-unit characters followed by an emoji of two UTF-16 units. Keeping the emoji
    // would make 255 units, over the 254 limit, so it is dropped whole.
    QString longWithPair = QString(253, QLatin1Char('a')) + QString::fromUtf8("😀") + QStringLiteral("tail");
    // A BOM, CRLF endings, a comment line and blank lines must all be skipped.
    QByteArray file = "\xEF\xBB\xBF# interface texts\r\n"
                      "\n"
                      "1\tOK\r\n"
                      "2\tline one\\nline two\\tTabbed \\\\ back\\slash\n"
                      "   \n"
                      "#3\tnot a text\n"
                      "0\tzero\n"
                      "abc\tnot a number\n"
                      "4 no tab here\n"
                      "5\t\n"
                      "6\t  spaced  \n"
                      "7\tfirst\n"
                      "7\tsecond\n";
    file += "8\t" + longKorean.toUtf8() + "\n";
    file += "9\t" + longWithPair.toUtf8() + "\n";
    // This id lies one past the last named id, so the loader must not add it.
    file += QByteArray::number(amb::res::kLastId + 1) + "\tbeyond\n";
    // With no final newline, the last line must still count.
    file += QByteArray::number(amb::res::kLastId) + "\tlast";
    QFile tsv(AppPath("1033/AmbResources.tsv"));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tsv.write(file);
    tsv.close();

    const auto hub = CreateHub();
    ASSERT_EQ(hub->OpenApplication(), 1);
    const auto table = hub->StringTable();
    auto text = [&](int id) { return table->Item(QString::number(id)).ToString(); };
    // The count stays at kLastId: id 0, a non-number and the id past the end add nothing.
    ASSERT_EQ(table->Count(), amb::res::kLastId);
    EXPECT_FALSE(table->Exists(QStringLiteral("0")));
    EXPECT_FALSE(table->Exists(QString::number(amb::res::kLastId + 1)));
    EXPECT_EQ(text(1), QStringLiteral("OK"));
    EXPECT_EQ(text(2), QStringLiteral("line one\nline two\tTabbed \\ back\\slash"));
    // A commented-out id or a line without a tab leaves the id unset, so the installed text fills
    // it.
    EXPECT_EQ(text(3), Installed("1033", 3));
    EXPECT_EQ(text(4), Installed("1033", 4));
    // An empty text after the tab is kept empty rather than replaced.
    EXPECT_EQ(text(5), QString());
    EXPECT_EQ(text(6), QStringLiteral("  spaced  "));
    // A repeated id keeps its later line.
    EXPECT_EQ(text(7), QStringLiteral("second"));
    // Three hundred one-unit characters are cut at the 254-unit limit.
    EXPECT_EQ(text(8), longKorean.left(254));
    EXPECT_EQ(text(9), QString(253, QLatin1Char('a'))); // never half of a character
    EXPECT_EQ(text(amb::res::kLastId), QStringLiteral("last"));
}

TEST_F(StringTable, AKoreanTableWithoutAnIdShowsTheInstalledKoreanText) {
    Install({QStringLiteral("--language"), QStringLiteral("1042")});
    QFile english(AppPath("1033/AmbResources.tsv"));
    ASSERT_TRUE(english.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The English file holds different texts, so a gap filled from it would show.
    english.write("1\tOK\n2\tCancel\n3\tClose\n");
    english.close();
    QFile korean(AppPath("1042/AmbResources.tsv"));
    ASSERT_TRUE(korean.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 2 is left out; 3 is there but empty, which is a text of its own.
    korean.write("1\t\xED\x99\x95\xEC\x9D\xB8\n3\t\n");
    korean.close();

    const auto hub = CreateHub();
    ASSERT_EQ(hub->OpenApplication(), 1);
    const auto table = hub->StringTable();
    ASSERT_NE(table, nullptr);
    auto text = [&](int id) { return table->Item(QString::number(id)).ToString(); };
    EXPECT_EQ(text(1), QString::fromUtf8("확인"));
    // The missing id takes the installed Korean text, not the English folder's file.
    EXPECT_EQ(text(2), Installed("1042", 2));
    EXPECT_EQ(text(3), QString());
    EXPECT_EQ(text(4), Installed("1042", 4));
}
