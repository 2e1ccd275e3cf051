/*
 * Builds the main window's frame and runs its start, log-in and log-out, and end. The constructor
 * makes the splitters, status bar, timer and View menu, then the five areas, then hands each area
 * the others it uses. Form_Initialize settles the database's journal, warns of local-only file
 * locks and may start a backup; FinishBackUp reports that backup's result on the window's thread.
 * UpdateForm sizes the window, starts the clock and leaves the form disabled until
 * LogInOutRoutine(false) enables it after a log-in. Form_Terminate, also reached from the
 * destructor, runs only once.
 */
#include "main/MainForm.h"

#include "main/BirthdayList.h"
#include "main/Commands.h"
#include "main/Icons.h"
#include "main/MainFormHandle.h"
#include "main/RecordList.h"
#include "main/RecordTree.h"
#include "main/Search.h"

#include "common/Backup.h"
#include "common/ErrorGuard.h"
#include "common/ResourceIDs.h"
#include "common/StandardModule.h"
#include "common/Values.h"
#include "platform/com/Error.h"
#include "platform/data/Clock.h"
#include "platform/data/HotJournal.h"
#include "platform/data/MountLocks.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace amb::ambrel {

namespace {

// SQLite's codes of a decision that could not run.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;

// Twips at the usual 96 dots per inch: 15 to the pixel.
constexpr int TwipsToPixels(int twips) {
    // Integer division truncates: 4485 twips give 299 pixels, 1440 give 96 and 1000 give 66.
    return twips / 15;
}

} // namespace

// Order matters here. The splitters and panels must exist before the areas placed in them, and
// mnuView before MainCommands, which is given it. Every area is made before any Wire call, so each
// Wire receives live objects.
MainForm::MainForm(std::unique_ptr<AppWrapper> wrapper, QWidget* parent)
    : QMainWindow(parent), m_wrapper(std::move(wrapper)), m_support(*this, kTraceObject, [this] { return Hub(); }) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(ProgramIcon());
    CreateControls();
    CreateStatusBar();
    m_tree = std::make_unique<RecordTree>(*this, spltTop);
    m_list = std::make_unique<RecordList>(*this, spltTop, sbarPanels[0]);
    m_birthdays = std::make_unique<BirthdayList>(*this, spltMain);
    // The tree keeps its width when the window grows and the list takes the extra; extra height is
    // shared 3 to 1 between the top panes and the birthday list.
    spltTop->setStretchFactor(0, 0);
    spltTop->setStretchFactor(1, 1);
    spltMain->setStretchFactor(0, 3);
    spltMain->setStretchFactor(1, 1);
    CreateViewMenu();
    m_commands = std::make_unique<MainCommands>(*this, mnuView);
    m_search = std::make_unique<SearchBand>(*this, *this);
    m_tree->Wire(*m_list, *m_search, *m_commands);
    m_list->Wire(*m_tree, *m_commands);
    m_search->Wire(*m_tree, *m_list, *m_commands);
    m_commands->Wire(*m_tree, *m_list, *m_search);
    // The session ending closes the window without the question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_askOnClose = false; });
}

// Form_Terminate guards itself with m_terminated, so an earlier call from the program is not
// repeated here.
MainForm::~MainForm() {
    Form_Terminate();
}

// Returns HandleEvent's result for the body; mnuViewRefresh_Click acts on a false result.
template <typename F> bool MainForm::Handle(const char* procedure, F&& body) {
    return HandleEvent(this, procedure, std::forward<F>(body));
}

bool MainForm::IsLoggedIn() const {
    // Needs both a session and a positive user ID; a missing session or an ID of 0 or below counts
    // as logged out.
    return m_wrapper->Session() && m_wrapper->Session()->UserID() > 0;
}

void MainForm::Form_Initialize() {
    m_wrapper->InitializeApplication();
    // The journal is settled before anything else reads the database. A throw from it (no room,
    // read-only) skips the rest of Form_Initialize, the backup included.
    SettleJournal();
    WarnOfLocalLocks();
    auto hub = Hub();
    if (hub->AutoBackUp()) {
        // The state to copy is fixed now; the copy and its check run beside the rest of the start,
        // and the result is told as soon as it is known.
        m_backUp = StartBackUp(hub->AppDir(), hub->BackUpDir(), [this] {
            // The completion callback only posts a queued call to this window's thread, so
            // FinishBackUp runs from the event loop and not inside the backup's callback.
            QMetaObject::invokeMethod(
                this, [this] { FinishBackUp(); }, Qt::QueuedConnection);
        });
    }
    m_wrapper->SetHelpFile();
}

void MainForm::SettleJournal() {
    const QString path = QDir(Hub()->AppDir()).filePath(QStringLiteral("db.mdb"));
    const platform::JournalOutcome settled = platform::SettleHotJournal(path);
    // No journal, or one rolled back, needs no word to the user.
    if (settled.verdict == platform::JournalVerdict::None || settled.verdict == platform::JournalVerdict::RolledBack)
        return;
    // Another program's lock is told by the first read, after its own wait.
    if (settled.sqliteCode == kSqliteBusy)
        return;
    // Every outcome past the two early returns is logged at level 9 before any throw or message.
    WriteLogLine(kTraceObject, QStringLiteral("Form_Initialize()"), platform::JournalLogLine(path, settled), 9);
    // A file that cannot be settled for lack of room or of write access is whole: the start ends with
    // what to do, never with the advice to repair or restore it.
    switch (settled.sqliteCode) {
    case kSqliteFull:
        // The room needed is shown in megabytes rounded up: 1,500,001 bytes give (1,500,001 +
        // 999,999) / 1,000,000 = 2.
        throw platform::Error(settled.sqliteCode,
                              m_support.Text(res::kMsgJournalNoRoom)
                                  .arg(QDir::toNativeSeparators(settled.folder),
                                       QString::number((settled.roomNeeded + 999999) / 1000000)),
                              kTraceObject);
    case kSqliteReadOnly:
        throw platform::Error(settled.sqliteCode, m_support.Text(res::kMsgDiskFull), kTraceObject);
    default:
        break;
    }
    if (settled.kept.isEmpty())
        return; // damaged: told by the first read
    QStringList names;
    for (const QString& kept : settled.kept)
        names << QDir::toNativeSeparators(kept);
    // A Kept verdict with exactly two names gets the rolled-in text, naming only the first; every
    // other case lists all names.
    if (settled.verdict == platform::JournalVerdict::Kept && names.size() == 2) {
        m_support.ShowMessageText(m_support.Text(res::kMsgJournalRolledIn).arg(names[0]), MessageStyle::Exclamation);
        return;
    }
    // replace, not arg, so every "%1" in the text receives the comma-joined list.
    m_support.ShowMessageText(
        m_support.Text(res::kMsgJournalKept).replace(QStringLiteral("%1"), names.join(QStringLiteral(", "))),
        MessageStyle::Exclamation);
}

void MainForm::WarnOfLocalLocks() {
    const QString path = QDir(Hub()->AppDir()).filePath(QStringLiteral("db.mdb"));
    const platform::MountLocks mount = platform::MountLocksOfPath(path);
    // Nothing is said when the locks reach other computers.
    if (!mount.LocksStayLocal())
        return;
    // Said at every start: the share is as unsafe the next time as it is now.
    WriteLogLine(kTraceObject, QStringLiteral("Form_Initialize()"),
                 QStringLiteral("The database %1 lies on %2, whose file locks do not reach other computers")
                     .arg(path, mount.Description()),
                 9);
    // The message shows the path with native separators, while the log line above keeps it as
    // built.
    m_support.ShowMessageText(m_support.Text(res::kMsgLocksStayLocal)
                                  .replace(QStringLiteral("%1"), QDir::toNativeSeparators(path))
                                  .replace(QStringLiteral("%2"), mount.Description()),
                              MessageStyle::Exclamation);
}

void MainForm::FinishBackUp() {
    // get() leaves the future invalid, so this returns at once after the first call or when no
    // backup was started; that keeps the result told only once.
    if (!m_backUp.valid())
        return;
    // get() blocks until the backup and its check end, so from Form_Terminate the exit waits for a
    // backup still running.
    const BackUpReport report = m_backUp.get();
    if (report.result != BackUpResult::Done) {
        // The run goes on, but nobody should believe a backup was made.
        WriteLogLine(kTraceObject, QStringLiteral("Form_Initialize()"), report.errorText, 9);
        m_support.ShowMessageText(m_support.Text(BackUpFailureTextId(report))
                                      .replace(QStringLiteral("%1"), QDir::toNativeSeparators(Hub()->BackUpDir())),
                                  MessageStyle::Exclamation);
    }
}

void MainForm::Form_Terminate() noexcept {
    if (m_terminated)
        return;
    m_terminated = true;
    // The run ends anyway; the failure is in Log.txt when the log could be written.
    CatchAll(kTraceObject, QStringLiteral("Form_Terminate()"), [&] { FinishBackUp(); });
    if (timMain)
        timMain->stop();
    m_wrapper->TerminateApplication();
}

void MainForm::CreateControls() {
    // spltTop is spltMain's first child and so its upper pane. Neither splitter lets a pane be
    // dragged down to nothing.
    spltMain = new QSplitter(Qt::Vertical, this);
    spltMain->setObjectName(QStringLiteral("spltMain"));
    spltMain->setChildrenCollapsible(false);
    spltTop = new QSplitter(Qt::Horizontal, spltMain);
    spltTop->setObjectName(QStringLiteral("spltTop"));
    spltTop->setChildrenCollapsible(false);
    setCentralWidget(spltMain);

    // Created stopped; UpdateForm sets the one-second interval and starts it.
    timMain = new QTimer(this);
    timMain->setObjectName(QStringLiteral("timMain"));
    connect(timMain, &QTimer::timeout, this, &MainForm::timMain_Timer);
}

void MainForm::CreateViewMenu() {
    mnuView = NewMenu(menuBar(), "mnuView");
    mnuViewToolbar = NewAction(this, "mnuViewToolbar");
    mnuViewStatusBar = NewAction(this, "mnuViewStatusBar");
    mnuViewRefresh = NewAction(this, "mnuViewRefresh");
    mnuViewToolbar->setCheckable(true);
    mnuViewStatusBar->setCheckable(true);
    // QKeySequence::Refresh is the platform's refresh key, F5 on Windows.
    mnuViewRefresh->setShortcut(QKeySequence::Refresh);
    mnuView->addActions({mnuViewToolbar, mnuViewStatusBar});
    mnuView->addSeparator();
    mnuView->addAction(mnuViewRefresh);
    connect(mnuViewToolbar, &QAction::triggered, this, [this] { mnuViewToolbar_Click(); });
    connect(mnuViewStatusBar, &QAction::triggered, this, [this] { mnuViewStatusBar_Click(); });
    connect(mnuViewRefresh, &QAction::triggered, this, [this] { mnuViewRefresh_Click(); });
}

void MainForm::CreateStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbarMain"));
    // Panel widths as designed: 4485, 2880 and 1440 twips (minimums 1440, 2880, 1440).
    const int minimum[] = {1440, 2880, 1440};
    const int width[] = {4485, 2880, 1440};
    // Panel 0 is handed to RecordList, panel 1 shows the logged-in user and panel 2 the clock.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sbarPanel%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setMinimumWidth(TwipsToPixels(minimum[i]));
        panel->resize(TwipsToPixels(width[i]), panel->height());
        panel->setContentsMargins(4, 0, 4, 0);
        sbarPanels[i] = panel;
    }
    // Only the first panel stretches; the clock is a permanent widget, so it stays at the bar's
    // right end.
    bar->addWidget(sbarPanels[0], 1);
    bar->addWidget(sbarPanels[1], 0);
    bar->addPermanentWidget(sbarPanels[2], 0);
}

int32_t MainForm::UpdateForm() {
    WriteTrace(QStringLiteral("UpdateForm()"));
    auto hub = Hub();
    setWindowTitle(hub->CompanyName());

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024×768 area is assumed, giving a 768×576 window at (8, 8).
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // 120 twips are an 8-pixel offset from the area's corner, and the window takes three quarters
    // of each side: 1920×1040 gives 1440×780.
    setGeometry(area.x() + TwipsToPixels(120), area.y() + TwipsToPixels(120), area.width() * 3 / 4,
                area.height() * 3 / 4);

    // Shows the time at once so the clock panel is not blank for the first second. Stopping before
    // setInterval restarts the timer cleanly if UpdateForm runs again.
    timMain_Timer();
    timMain->stop();
    timMain->setInterval(1000);
    timMain->start();

    mnuViewStatusBar->setChecked(true);
    mnuViewToolbar->setChecked(true);
    statusBar()->setVisible(true);
    m_commands->ToolBar()->setVisible(true);
    m_search->ToolBar()->setVisible(true);

    m_list->Clear();
    ApplyDateFormat();
    m_search->Initialize();
    SetControlCaption();
    m_commands->ConfigureToolBar();
    m_tree->RefreshTreeView();
    InitializeSpliter();
    // The form stays disabled until LogInOutRoutine(false) enables it after a log-in.
    EnableForm(false);
    return 1;
}

void MainForm::InitializeSpliter() {
    WriteTrace(QStringLiteral("InitializeSpliter()"));
    QTreeWidget* tree = m_tree->Widget();
    m_birthdays->Widget()->setMinimumHeight(TwipsToPixels(1000));
    tree->setMinimumWidth(TwipsToPixels(1500));
    tree->setMinimumHeight(TwipsToPixels(1500));
    m_list->Widget()->setMinimumHeight(TwipsToPixels(1500));
    // The saved tree width in twips, never under 100 pixels. 3000 twips give 200, so a 1000-pixel
    // window splits 200 and 800; the list always gets at least 1 pixel.
    const int treeWidth = std::max(TwipsToPixels(m_tree->TreeWidth()), TwipsToPixels(1500));
    spltTop->setSizes({treeWidth, std::max(1, width() - treeWidth)});
    // Three quarters for the tree and the list, a quarter for the birthdays.
    const int height = std::max(4, spltMain->height() > 0 ? spltMain->height() : this->height());
    spltMain->setSizes({height * 3 / 4, height / 4});
}

void MainForm::timMain_Timer() {
    auto hub = Hub();
    // With no hub there is no date format to show, so the tick is skipped.
    if (!hub)
        return;
    const QString pattern = hub->DateFormat();
    // The clock panel is rewritten every second in the user's DateFormat setting.
    sbarPanels[2]->setText(platform::Now().toString(DatePattern(pattern)));
}

void MainForm::mnuViewToolbar_Click() {
    Handle("mnuViewToolbar_Click()", [&] {
        const bool visible = mnuViewToolbar->isChecked();
        // One menu entry shows or hides both the command and the search toolbars.
        m_commands->ToolBar()->setVisible(visible);
        m_search->ToolBar()->setVisible(visible);
    });
}

void MainForm::mnuViewStatusBar_Click() {
    Handle("mnuViewStatusBar_Click()", [&] { statusBar()->setVisible(mnuViewStatusBar->isChecked()); });
}

void MainForm::mnuViewRefresh_Click() {
    QTreeWidget* list = m_list->Widget();
    const bool ok = Handle("mnuViewRefresh_Click()", [&] {
        BusyScope busy(this);
        m_birthdays->RefreshBirthday();
        m_tree->RefreshTreeviewStat();
        // Only a search already listed is repeated, with the band's current text, group and date
        // range.
        if (m_list->HasSearchToRepeat()) {
            const auto [start, end] = m_search->SearchRange();
            const int32_t r = m_list->RefreshData(m_search->LastSearchText(), m_search->GroupTypeID(), start, end);
            // A negative result means nothing could be listed. The buttons still follow the list,
            // busy ends before the band says so, and focus is left where it is.
            if (r < 0) {
                m_commands->EnableToolbarButtons();
                busy.End();
                m_search->TellNothingListed();
                return;
            }
            m_commands->EnableToolbarButtons();
        }
        // Busy ends before focus moves, and the list takes focus only when it has rows.
        busy.End();
        if (!m_list->IsEmpty())
            list->setFocus();
    });
    if (!ok) {
        // A failure must not leave the lists hidden.
        HideControl(m_birthdays->Widget(), false);
        HideControl(list, false);
    }
}

void MainForm::EnableForm(bool enable) {
    WriteTrace(QStringLiteral("EnableForm()"));
    // EnableToolbarButtons runs after EnableForLogIn so the buttons follow the new log-in state.
    m_commands->EnableForLogIn(enable);
    // Switching a menu off leaves the shortcuts of its entries working; F5 must not refresh while
    // nobody is logged in.
    mnuViewRefresh->setEnabled(enable);
    mnuView->menuAction()->setEnabled(enable);
    // While nobody is logged in, the View menu is hidden and not just greyed, as is the whole
    // splitter with its lists.
    mnuView->menuAction()->setVisible(enable);
    m_commands->EnableToolbarButtons();
    spltMain->setEnabled(enable);
    spltMain->setVisible(enable);
    m_tree->Widget()->setEnabled(enable);
    m_list->Widget()->setEnabled(enable);
    statusBar()->setEnabled(enable);
}

void MainForm::SetControlCaption() {
    WriteTrace(QStringLiteral("SetControlCaption()"));
    mnuView->setTitle(m_support.Text(res::kMenuView));
    const std::pair<QAction*, int32_t> actions[] = {
        {mnuViewRefresh, res::kMenuViewRefresh},
        {mnuViewStatusBar, res::kMenuViewStatusBar},
        {mnuViewToolbar, res::kMenuViewToolbar},
    };
    for (const auto& [action, id] : actions)
        action->setText(m_support.Text(id));
    m_commands->SetCaptions();
    m_search->SetCaptions();
    // The toolbar's accessible name is the menu text with its mnemonic marks removed, so
    // "&Toolbar" becomes "Toolbar".
    m_commands->ToolBar()->setAccessibleName(mnuViewToolbar->text().remove(QLatin1Char('&')));
    m_birthdays->Widget()->setAccessibleName(m_support.Text(res::kTextBirthday) + QStringLiteral(", ") +
                                             m_support.Text(res::kTextAnniversary));
}

void MainForm::LogInOutRoutine(bool logOut) {
    WriteTrace(QStringLiteral("LogInOutRoutine()"));
    BusyScope busy(this);
    m_tree->RefreshTreeView();
    // The grid is set up for the members below; a click on the kind shown before must set up its own.
    m_tree->SetKind(QStringLiteral("Member"));
    QTreeWidgetItem* members = m_tree->Widget()->currentItem();
    // Log-out empties the lists and search, resets the session and the hub's user ID to 0,
    // disables the window and clears the user panel.
    if (logOut) {
        m_list->Clear();
        m_list->ConfigureGrid(members);
        m_birthdays->ConfigureBirthdayGrid();
        m_birthdays->Clear();
        m_search->ResetForLogOut();
        Session().Clear();
        Hub()->SetCurrentUserID(0);
        m_commands->ShowLoggedIn(false);
        EnableForm(false);
        sbarPanels[1]->clear();
        return;
    }
    m_list->ConfigureGrid(members);
    m_birthdays->ConfigureBirthdayGrid();
    m_birthdays->RefreshBirthday();
    m_commands->ShowLoggedIn(true);
    EnableForm(true);
    // Runs after EnableForm(true) shows the splitter again, since the sizes depend on its height.
    InitializeSpliter();
    sbarPanels[1]->setText(m_support.Text(res::kLabelUser) + QStringLiteral(": ") + Session().Username());
    // Busy ends before the search box takes focus.
    busy.End();
    m_search->FocusSearchBox();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // Closing from the close box or File > Exit asks first; the session ending does not.
    if (m_askOnClose && m_support.ShowMessage(res::kMsgConfirmExit, kYesNoQuestion) != MessageResult::Yes) {
        event->ignore();
        return;
    }
    // The clock stops only once the close is accepted.
    timMain->stop();
    event->accept();
}

void MainForm::ApplyDateFormat() {
    // The list and the date-range boxes get the same pattern, so their dates read alike.
    const QString pattern = DatePattern(Hub()->DateFormat());
    m_list->SetDatePattern(pattern);
    m_search->SetDatePattern(pattern);
}

} // namespace amb::ambrel
