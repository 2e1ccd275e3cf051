/*
 * Tests a log and trace writer against real files in a temporary folder: each test opens the
 * writer on the folder, writes through its log and trace switches, and reads Log.txt and Trace.txt
 * back. A refused line returns -1; a written one returns its length in characters, without the
 * newline the writer appends.
 */
#include "tests/support/GenericComponents.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

class LogTraceWriter : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterGenericComponents();
        m_writer = test::NewLogTraceWriter();
    }

    QByteArray Read(const char* name) const {
        QFile file(m_temp.FilePath(name));
        // "<missing>" marks an absent file, so an expectation can tell it apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The open descriptors of `name` refuse every write from now on, as those of a share that dropped do.
    void RefuseWrites(const char* name) const {
        // Opened read-only, so any write through a descriptor duplicated from it fails.
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // Each /proc/self/fd entry is a symlink to what that descriptor holds; the ones resolving
        // to the file's canonical path are replaced in place, keeping the writer's descriptor
        // numbers.
        for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::System))
            if (fd.symLinkTarget() == QFileInfo(m_temp.FilePath(name)).canonicalFilePath()) {
                EXPECT_GE(::dup2(null, fd.fileName().toInt()), 0);
            }
        ::close(null);
    }

    test::TempDir m_temp;
    orv::ILogTraceWriterPtr m_writer;
};

} // namespace

TEST_F(LogTraceWriter, AFolderWhereTheFilesCannotBeOpenedLeavesItClosed) {
    m_writer->SetLogOn(true);
    EXPECT_EQ(m_writer->WriteLog("x"), -1); // never opened
    EXPECT_EQ(m_writer->OpenLogTrace(m_temp.FilePath("missing"), true, true), -1);
    EXPECT_FALSE(m_writer->LogOn());
    EXPECT_EQ(m_writer->LogTraceDir(), QString());
    EXPECT_EQ(m_writer->OpenLogTrace(QString(), true, true), -1);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("Log.txt")));

    // A folder named Trace.txt makes the trace file unopenable even though Log.txt could be made,
    // so the whole open fails.
    ASSERT_TRUE(QDir(m_temp.Path()).mkdir("Trace.txt"));
    EXPECT_EQ(m_writer->OpenLogTrace(m_temp.Path(), true, true), -1);
    // Turning the log back on after a failed open still leaves nothing to write to.
    m_writer->SetLogOn(true);
    EXPECT_EQ(m_writer->WriteLog("x"), -1);
}

TEST_F(LogTraceWriter, SwitchesDecideWhichLinesAreWritten) {
    // Log off and trace on, so only trace lines are accepted at first.
    ASSERT_EQ(m_writer->OpenLogTrace(m_temp.Path(), false, true), 0);
    EXPECT_EQ(m_writer->WriteLog("x"), -1);
    EXPECT_EQ(m_writer->WriteTrace("abc"), 3);
    m_writer->SetLogOn(true);
    EXPECT_EQ(m_writer->WriteLog("now"), 3);
    m_writer->SetTraceOn(false);
    EXPECT_EQ(m_writer->WriteTrace("dropped"), -1);
    m_writer->SetLogTraceDir(m_temp.FilePath("elsewhere")); // moves nothing
    EXPECT_EQ(m_writer->WriteLog("still here"), 10);
    RefuseWrites("Log.txt"); // the file is opened anew
    EXPECT_EQ(m_writer->WriteLog("back"), 4);
    EXPECT_EQ(Read("Log.txt"), "now\nstill here\nback\n");
    EXPECT_EQ(Read("Trace.txt"), "abc\n");

    EXPECT_EQ(m_writer->CloseLogTrace(), 0);
    EXPECT_FALSE(m_writer->LogOn() || m_writer->TraceOn());
    m_writer->SetTraceOn(true);
    EXPECT_EQ(m_writer->WriteTrace("closed"), -1);
    EXPECT_EQ(Read("Trace.txt"), "abc\n");
}

TEST_F(LogTraceWriter, AppendsAcrossReopeningAndKeepsEachCallOneLine) {
    ASSERT_EQ(m_writer->OpenLogTrace(m_temp.Path(), true, true), 0);
    EXPECT_EQ(m_writer->WriteLog("first"), 5);
    ASSERT_EQ(m_writer->OpenLogTrace(m_temp.Path(), true, true), 0);
    const orv::ILogTraceWriterPtr other = test::NewLogTraceWriter();
    // A second writer, log only, appends to the same Log.txt between the first writer's lines.
    ASSERT_EQ(other->OpenLogTrace(m_temp.Path(), true, false), 0);
    // Carriage returns and line feeds inside the text come out as the escapes \r and \n, so the
    // forged part cannot start a line of its own.
    const QString forged = "user 김민준\r\n!!! [1/1/2024 00:00:00] Forged.Line()\nend";
    EXPECT_EQ(other->WriteLog(forged), forged.size());
    // 6 is the QString length, counting the space, not the UTF-8 byte count.
    EXPECT_EQ(m_writer->WriteLog("한글 마지막"), 6);
    EXPECT_EQ(Read("Log.txt"),
              QString("first\nuser 김민준\\r\\n!!! [1/1/2024 00:00:00] Forged.Line()\\nend\n한글 마지막\n").toUtf8());
}
