/*
 * Drives the application hub through a real installation. Each test installs with chosen options,
 * builds a hub wired like the main program, opens it, and checks the folders, settings, string
 * table and log writer it reports. Between hubs, settings are also rewritten or deleted directly
 * to show the fallbacks and the refusals. OpenApplication returns 1 when it opens and -1 when it
 * refuses; CloseApplication returns 0.
 */
#include "tests/application/HubFixture.h"

#include "application/StringTableFile.h"
#include "common/ResourceIDs.h"

#include <QFileInfo>

namespace {

class ApplicationManager : public test::HubFixture {};

// The text of `id` in a string table file, read the simple way for comparison.
QString TextInFile(const QString& path, int id) {
    // A file that cannot be opened reads as empty, so an absent table gives an empty text.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Lines are split on '\n' only, so a '\r' ending would stay in the text. The first matching
    // line wins, whereas the loader keeps the last line of a repeated id.
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The tab is part of the prefix, so id 1 matches "1\t..." but never "10\t...".
        if (line.startsWith(QByteArray(QByteArray::number(id) + '\t')))
            return QString::fromUtf8(line.mid(line.indexOf('\t') + 1));
    }
    return {};
}

} // namespace

TEST_F(ApplicationManager, OpensAnInstallationWithEverySettingFolderAndKoreanTexts) {
    // These options set a Korean interface, English name order, address format 0 and every switch
    // on; the checks below read each one back.
    Install(
        {"--language",    "1042",  "--company",     "은혜 교회", "--city",           "서울", "--state",       "NY",
         "--country",     "Korea", "--date-format", "yyyy-M-d",  "--address-format", "0",    "--name-locale", "1033",
         "--auto-backup", "on",    "--log",         "on",        "--trace",          "on"});
    const auto hub = CreateHub();
    ASSERT_EQ(hub->OpenApplication(), 1);

    EXPECT_EQ(hub->AppDir(), AppPath());
    EXPECT_EQ(hub->BackUpDir(), AppPath("BackUp"));
    // Reports come from the interface language's own folder while a table for that language
    // exists.
    EXPECT_EQ(hub->ReportDir(), AppPath("1042/Report"));
    EXPECT_TRUE(QFileInfo(hub->BackUpDir()).isDir() && QFileInfo(hub->ReportDir()).isDir());
    EXPECT_EQ(hub->CompanyName(), "은혜 교회");
    EXPECT_EQ(hub->City(), "서울");
    EXPECT_EQ(hub->State(), "NY");
    EXPECT_EQ(hub->Country(), "Korea");
    EXPECT_EQ(hub->GUILocaleID(), amb::EnumSupportedLocaleID::Korean);
    EXPECT_EQ(hub->NameLocaleID(), amb::EnumSupportedLocaleID::English);
    // Address format 0 reads back as UnknownFormat.
    EXPECT_EQ(hub->DefaultAddressFormat(), amb::EnumAddressFormat::UnknownFormat);
    EXPECT_TRUE(hub->AutoBackUp());
    EXPECT_EQ(hub->DateFormat(), "yyyy-M-d");
    EXPECT_EQ(hub->CurrentUserID(), 0);

    const auto table = hub->StringTable();
    ASSERT_TRUE(table);
    // The table holds exactly one entry per id the program names, and its first key is "1".
    ASSERT_EQ(table->Count(), amb::res::kLastId);
    EXPECT_EQ(table->Keys().first(), "1");
    EXPECT_EQ(table->Item("280").ToString(), "1042");
    // The text comes from the Korean file and differs from the English one, which shows the
    // language was really applied.
    EXPECT_EQ(table->Item("1").ToString(), TextInFile(AppPath("1042/AmbResources.tsv"), 1));
    EXPECT_NE(table->Item("1").ToString(), TextInFile(AppPath("1033/AmbResources.tsv"), 1));

    // The writer was opened in the application folder with both switches on.
    const auto writer = hub->OrvApplication()->LogTraceWriter();
    EXPECT_TRUE(writer->LogOn() && writer->TraceOn());
    EXPECT_EQ(writer->WriteTrace("교회"), 2);
    writer->CloseLogTrace();
    // Closing the writer leaves both files in the application folder.
    EXPECT_TRUE(QFileInfo::exists(AppPath("Log.txt")) && QFileInfo::exists(AppPath("Trace.txt")));
}

TEST_F(ApplicationManager, UsesEnglishTextsWhenTheLanguageHasNoStringTable) {
    Install({"--language", "1042", "--log", "off", "--trace", "off", "--auto-backup", "off"});
    // Only the Korean table is removed. The interface stays Korean, but reports and texts come
    // from the 1033 folder.
    ASSERT_TRUE(QFile::remove(AppPath("1042/AmbResources.tsv")));
    const auto hub = CreateHub();
    ASSERT_EQ(hub->OpenApplication(), 1);
    EXPECT_EQ(hub->GUILocaleID(), amb::EnumSupportedLocaleID::Korean);
    EXPECT_EQ(hub->ReportDir(), AppPath("1033/Report"));
    EXPECT_EQ(hub->StringTable()->Item("1").ToString(), TextInFile(AppPath("1033/AmbResources.tsv"), 1));
    EXPECT_FALSE(hub->AutoBackUp());
    // With logging off, the writer refuses and returns -1.
    EXPECT_EQ(hub->OrvApplication()->LogTraceWriter()->WriteLog("x"), -1);

    // No table in the folder at all, and missing or odd settings: every id, each the program's own
    // installed text, and the defaults.
    RemoveSettings();
    ASSERT_TRUE(QFile::remove(AppPath("1033/AmbResources.tsv")));
    SetSetting("AppDir", AppPath());
    // The odd values are an empty date format and an AutoBackUp of 7. The first falls back to the
    // default format; the second reads as on.
    SetSetting("DateFormat", QString());
    SetSetting("AutoBackUp", 7u);
    const auto bare = CreateHub();
    ASSERT_EQ(bare->OpenApplication(), 1);
    EXPECT_EQ(bare->DateFormat(), "m/d/yyyy");
    // With no language setting the interface locale is 0, yet the English report folder is still
    // used.
    EXPECT_EQ(static_cast<int32_t>(bare->GUILocaleID()), 0);
    EXPECT_TRUE(bare->AutoBackUp());
    EXPECT_EQ(bare->ReportDir(), AppPath("1033/Report"));
    EXPECT_EQ(bare->StringTable()->Count(), amb::res::kLastId);
    EXPECT_EQ(bare->StringTable()->Item("1").ToString(), Installed("1033", 1));
}

TEST_F(ApplicationManager, WithoutAnInstalledApplicationFolderItDoesNotOpen) {
    Install(); // the classes are registered, then the settings go
    RemoveSettings();
    const QString startFolder = QDir::currentPath();
    // The current folder moves into the temporary one, so anything resolved against it, such as a
    // relative AppDir or a stray log, would land there.
    ASSERT_TRUE(QDir::setCurrent(m_dir.Path()));
    {
        const auto hub = CreateHub(); // no settings key at all
        EXPECT_EQ(hub->OpenApplication(), -1);
        EXPECT_FALSE(hub->StringTable());
    }
    SetSetting("CompanyName", QString("x")); // a key, but no AppDir
    EXPECT_EQ(CreateHub()->OpenApplication(), -1);
    ASSERT_TRUE(QDir().mkpath(m_dir.FilePath("relative")));
    // A relative AppDir is refused even though such a folder exists under the current folder.
    SetSetting("AppDir", QString("relative"));
    EXPECT_EQ(CreateHub()->OpenApplication(), -1);
    // A missing absolute folder is refused and never created, and LogOn being set writes no log
    // anywhere.
    SetSetting("AppDir", AppPath("gone"));
    SetSetting("LogOn", 1u);
    EXPECT_EQ(CreateHub()->OpenApplication(), -1);
    EXPECT_FALSE(QFileInfo::exists(AppPath("gone")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.FilePath("Log.txt"))); // nothing in the current folder
    QDir::setCurrent(startFolder);

    // A manager given no generic application object cannot open.
    const auto lonely = platform::com::CreateObjectAs<amb::IApplication>(QStringLiteral("AmbApplication.Manager"));
    EXPECT_EQ(lonely->OpenApplication(), -1); // no generic application object
}

TEST_F(ApplicationManager, CloseApplicationDropsTheTableAndEveryReference) {
    Install();
    EXPECT_EQ(CreateHub()->CloseApplication(), 0); // before opening, too
    const auto hub = CreateHub();
    ASSERT_EQ(hub->OpenApplication(), 1);
    // The generic object is held weakly, so its expiry after closing shows the hub released its
    // reference.
    const std::weak_ptr<orv::IApplication> generic = hub->OrvApplication();
    const auto table = hub->StringTable();
    EXPECT_EQ(hub->CloseApplication(), 0);
    EXPECT_FALSE(hub->StringTable());
    EXPECT_TRUE(generic.expired());
    // The table object a caller kept is emptied rather than left with stale texts.
    EXPECT_EQ(table->Count(), 0); // emptied for any reader still holding it
}
