// Every key typed into a date box is kept: a run of keys ends as the same text pasted ends, and Backspace
// and Delete over a selection end as Cut does.

#include "common/widgets/DatePicker.h"
#include "tests/support/DateClicks.h"
#include "tests/support/LayoutKeys.h"

#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include <vector>

namespace {

const QDate kHeld(1988, 4, 9);

// Two date boxes of one pattern holding kHeld, in an active window with a menu bar.
struct TwoBoxes {
    QWidget window;
    amb::DateBox* first;
    amb::DateBox* second;

    explicit TwoBoxes(const char* pattern) {
        auto* layout = new QVBoxLayout(&window);
        auto* menuBar = new QMenuBar(&window);
        menuBar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Find"));
        layout->setMenuBar(menuBar);
        for (amb::DateBox** box : {&first, &second}) {
            auto* picker = new amb::DatePicker(&window);
            layout->addWidget(picker);
            picker->SetDateFormat(QString::fromLatin1(pattern));
            picker->SetDate(kHeld);
            *box = picker->DateEdit();
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// What a box shows and holds once Tab is pressed in it, and whether it refused Tab (then Esc) and marked its text.
std::string Leave(amb::DateBox* box) {
    QTest::keyClick(box, Qt::Key_Tab);
    const bool refused = box->hasFocus();
    const bool marked = box->findChild<QLineEdit*>()->palette().color(QPalette::Text) == QColor(0xc0, 0x00, 0x00);
    const QString outcome = box->text() + u' ' + box->date().toString(Qt::ISODate) + (refused ? " refused" : "") +
                            (marked ? " marked" : "");
    if (refused)
        QTest::keyClick(box, Qt::Key_Escape);
    return outcome.toStdString();
}

// What a box shows and holds as Leave() tells it, without leaving it.
std::string Shown(amb::DateBox* box) {
    const bool marked = box->findChild<QLineEdit*>()->palette().color(QPalette::Text) == QColor(0xc0, 0x00, 0x00);
    return QString(box->text() + u' ' + box->date().toString(Qt::ISODate) + (marked ? " marked" : "")).toStdString();
}

TEST(TypedAsPastedTest, ARunOfKeysEndsAsTheSameTextPasted) {
    // The date each pattern reads; none: refused, the text shown as typed.
    const struct {
        const char* keys;
        QDate mdy{};
        QDate ymd{};
    } rows[] = {
        {.keys = "2026-03-15", .ymd = QDate(2026, 3, 15)},
        {.keys = "  8/8/1988", .mdy = QDate(1988, 8, 8)},
        {.keys = "8/8/1988  ", .mdy = QDate(1988, 8, 8)},
        {.keys = "3/15/26"},
        {.keys = "3/15/ 2026"},
        {.keys = "12.25.1990", .mdy = QDate(1990, 12, 25)},
        {.keys = "20260315", .ymd = QDate(2026, 3, 15)},
        {.keys = "March 3"},
        {.keys = "1/1/1752"},
        {.keys = "2/30/2026"},
        {.keys = "3/15/2026", .mdy = QDate(2026, 3, 15)},
        {.keys = "  1988-8-8", .ymd = QDate(1988, 8, 8)},
    };
    for (const auto& row : rows)
        for (const bool english : {true, false})
            for (const int part : {0, 2}) {
                SCOPED_TRACE(std::string(row.keys) + (english ? " mdy " : " ymd ") + std::to_string(part));
                const QDate date = english ? row.mdy : row.ymd;
                const QString keys = QString::fromLatin1(row.keys);
                TwoBoxes boxes(english ? "m/d/yyyy" : "yyyy-m-d");
                test::ClickDatePart(boxes.first, part);
                QTest::keyClicks(boxes.first, keys);
                EXPECT_EQ(boxes.first->date(), kHeld) << "nothing is held while typing";
                const std::string typed = Leave(boxes.first);
                const QString expected =
                    date.isValid()
                        ? QString(date.toString(boxes.first->displayFormat()) + u' ' + date.toString(Qt::ISODate))
                        : keys.trimmed() + u' ' + kHeld.toString(Qt::ISODate) + " refused marked";
                EXPECT_EQ(typed, expected.toStdString());

                QGuiApplication::clipboard()->setText(keys);
                test::ClickDatePart(boxes.second, part);
                QTest::keySequence(boxes.second, QKeySequence::Paste);
                EXPECT_EQ(Leave(boxes.second), typed);
            }
}

// Spaces around a paste are no keys however many there are.
TEST(TypedAsPastedTest, ALongPasteIsReadAsItsText) {
    const QString spaces(32000, u' ');
    TwoBoxes boxes("m/d/yyyy");
    QGuiApplication::clipboard()->setText(spaces + "3/15/2026" + spaces);
    test::ClickDatePart(boxes.first, 1);
    QTest::keySequence(boxes.first, QKeySequence::Paste);
    EXPECT_EQ(Leave(boxes.first), "3/15/2026 2026-03-15");
}

// Counts what a window hears of keys its focus widget leaves to it: a menu bar arms itself so for Alt, and on X11
// takes the focus when Alt is released.
struct HeardKeys : QObject {
    int heard = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        heard += event->type() == QEvent::ShortcutOverride;
        return false;
    }
};

// What a layout types with Shift is typed as any key, and a modifier key pressed and released alone in a
// run (at '|', holding its own modifier while down) neither ends nor changes it: the date is the one typed.
// So with a key that types nothing (a language key, Scroll Lock, a dead key, Compose); an input method's commit
// there is typed. A lone Alt after a whole date reaches the menu bar, whose first menu Down opens, the date held.
TEST(TypedAsPastedTest, AModifierKeyAloneIsNoKeyOfARun) {
    struct Row {
        const char* layout;
        const char* keys;
        int alone = 0; // 0: a level shift with no name (ISO Level 5)
        Qt::KeyboardModifiers own{};
        const char* committed = nullptr; // an input method's commit at '|' instead of the key
        bool modifier = true;            // the window never hears of the key
        bool menu = false;               // the key is a lone Alt for the menu bar
    };
    std::vector<Row> rows = {
        {.layout = "fr", .keys = "12.24.2026"},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_Shift, .own = Qt::ShiftModifier},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_AltGr, .own = Qt::GroupSwitchModifier},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_CapsLock},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_NumLock},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_Control, .own = Qt::ControlModifier},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_Alt, .own = Qt::AltModifier},
        {.layout = "us", .keys = "3/1|5/2026", .alone = Qt::Key_Meta, .own = Qt::MetaModifier},
        {.layout = "us", .keys = "3/1|5/2026"},
        {.layout = "de", .keys = "3|/15/2026", .alone = Qt::Key_Shift, .own = Qt::ShiftModifier},
        {.layout = "fr", .keys = "12/2|4/2026", .alone = Qt::Key_Shift, .own = Qt::ShiftModifier},
        {.layout = "us", .keys = "3/15/1991|", .alone = Qt::Key_Alt, .own = Qt::AltModifier, .menu = true},
    };
    for (const int key :
         {Qt::Key_Dead_Circumflex, Qt::Key_Hangul, Qt::Key_Hangul_Hanja, Qt::Key_Zenkaku_Hankaku, Qt::Key_Henkan,
          Qt::Key_Muhenkan, Qt::Key_Hiragana_Katakana, Qt::Key_Eisu_toggle, Qt::Key_ScrollLock})
        rows.push_back({.layout = key == Qt::Key_Dead_Circumflex ? "de" : "kr",
                        .keys = "3/1|5/1991",
                        .alone = key,
                        .modifier = false});
    // A Compose pressed twice: a sequence cancelled.
    rows.push_back({.layout = "us", .keys = "3/1||5/1991", .alone = Qt::Key_Multi_key, .modifier = false});
    for (const char* committed : {"\u2075", "5", "\u00e9"}) // a dead circumflex over 5, a digit, a dead acute over e
        rows.push_back({.layout = "de", .keys = "3/1|/1991", .committed = committed, .modifier = false});
    rows.push_back({.layout = "us", .keys = "3/1|5/1991", .committed = "", .modifier = false}); // Compose cancelled
    for (const test::Layout& layout : test::kLayouts)
        for (const char* keys : {"3/15/2026", "12/24/2026"})
            rows.push_back({.layout = layout.name, .keys = keys});
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.layout << " " << row.keys << " row " << &row - rows.data());
        const QStringList runs = QString::fromLatin1(row.keys).split(u'|');
        const QString committed = QString::fromUtf8(row.committed ? row.committed : "");
        const QString text = runs.join(committed);
        const QDate date = QDate::fromString(QString(text).replace(u'.', u'/'), QStringLiteral("M/d/yyyy"));
        TwoBoxes boxes("m/d/yyyy");
        test::ClickDatePart(boxes.first, 0);
        for (const QString& run : runs) {
            if (&run != &runs.front()) {
                HeardKeys window;
                boxes.window.installEventFilter(&window);
                QInputMethodEvent commit;
                commit.setCommitString(committed);
                if (row.committed)
                    QCoreApplication::sendEvent(QApplication::focusObject(), &commit);
                else
                    test::PressAlone(boxes.first, row.alone, row.own);
                EXPECT_TRUE(!row.modifier || row.menu || window.heard == 0)
                    << "the window and its menu bar never hear of it";
            }
            test::TypeOnLayout(boxes.first, test::LayoutNamed(row.layout), run);
        }
        if (row.menu) {
            test::SendKey(boxes.first, QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu) << "the menu bar had the key";
            menu->close();
            EXPECT_EQ(Shown(boxes.first), date.toString(QStringLiteral("M/d/yyyy yyyy-MM-dd")).toStdString());
            continue;
        }
        EXPECT_EQ(boxes.first->date(), kHeld) << "nothing is held while typing";
        EXPECT_EQ(Leave(boxes.first), (date.isValid() ? date.toString(QStringLiteral("M/d/yyyy yyyy-MM-dd"))
                                                      : text + " 1988-04-09 refused marked")
                                          .toStdString());
    }
}

// Keys typed into the open calendar are the box's run, which a click elsewhere that closes it ends as leaving the box;
// where a pattern has month names, they change nothing, as Alt and a digit then. The calendar never reads a date.
// At '|', a language key, an input method's "5" and a key taken back with Backspace.
TEST(TypedAsPastedTest, ACalendarClosedByAClickElsewhereEndsItsKeysAsTyped) {
    const struct {
        const char *pattern, *keys, *shown;
    } rows[] = {{"m/d/yyyy", "3/15/2026", "3/15/2026 2026-03-15"},
                {"m/d/yyyy", "3/1", "3/1/1988 1988-03-01"},
                {"m/d/yyyy", "3/1|/2026", "3/15/2026 2026-03-15"},
                {"m/d/yyyy", "3/45/2026", "3/45/2026 1988-04-09 marked"},
                {"d-mmm-yyyy", "3152026", "9-Apr-1988 1988-04-09"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        TwoBoxes boxes(row.pattern);
        test::ClickDatePart(boxes.first, 0);
        QTest::keyClick(boxes.first, Qt::Key_F4);
        QWidget* calendar = QApplication::activePopupWidget();
        ASSERT_TRUE(calendar);
        boxes.first->calendarWidget()->setDateEditAcceptDelay(0); // its own editor would take a date at once
        QWidget* days = calendar->focusWidget();
        const QStringList runs = QString::fromLatin1(row.keys).split(u'|');
        for (const QString& run : runs) {
            if (&run != &runs.front()) {
                test::PressAlone(days, Qt::Key_Hangul, {});
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("5"));
                QCoreApplication::sendEvent(days, &commit);
                test::TypeOnLayout(days, test::LayoutNamed("us"), QStringLiteral("x"));
                test::SendKey(days, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            }
            test::TypeOnLayout(days, test::LayoutNamed("us"), run);
        }
        test::SendKey(days, QEvent::KeyPress, Qt::Key_5, Qt::AltModifier, "5");
        QCoreApplication::processEvents();
        QTest::mouseClick(boxes.window.windowHandle(), Qt::LeftButton, {}, QPoint(5, boxes.window.height() - 3));
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(Shown(boxes.first), row.shown);
    }
}

// Outside a run, Backspace and Delete over a part or the whole text leave what Ctrl+X leaves, and the
// clipboard alone; during a run, Backspace takes back its last key, also one that had no place.
TEST(TypedAsPastedTest, BackspaceAndDeleteOverASelectionAreACut) {
    const struct {
        int part;
        bool all = false;     // Ctrl+A first
        const char* run = ""; // typed before the key
        Qt::Key key = Qt::Key_Backspace;
    } rows[] = {
        {.part = 0},
        {.part = 1, .key = Qt::Key_Delete},
        {.part = 0, .all = true, .key = Qt::Key_Delete},
        {.part = 2, .all = true},
        {.part = 0, .run = "12"},
        {.part = 0, .run = "12a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(&row - rows));
        TwoBoxes boxes("m/d/yyyy");
        const QString run = QString::fromLatin1(row.run);
        const auto reach = [&](amb::DateBox* box) {
            test::ClickDatePart(box, row.part);
            if (row.all)
                QTest::keySequence(box, QKeySequence::SelectAll);
        };
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        reach(boxes.first);
        QTest::keyClicks(boxes.first, run);
        QTest::keyClick(boxes.first, row.key);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        const std::string keyed = Leave(boxes.first);

        reach(boxes.second);
        if (run.isEmpty())
            QTest::keySequence(boxes.second, QKeySequence::Cut);
        else
            QTest::keyClicks(boxes.second, run.chopped(1));
        EXPECT_EQ(Leave(boxes.second), keyed);
    }
}

} // namespace
