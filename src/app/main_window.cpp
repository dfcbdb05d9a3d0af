// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include "app/connection_section.h"
#include "app/hard_limit_notice.h"
#include "app/live_status.h"
#include "app/main_menus.h"
#include "app/main_tray.h"
#include "app/protocol_section.h"
#include "app/section_bar.h"
#include "app/section_host.h"
#include "app/status_bar.h"
#include "app/status_frame.h"
#include "common/app_info.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/user_name.h"
#include "log/log_viewer.h"
#include "monitor/desktop_notifier.h"
#include "monitor/hard_limit.h"
#include "monitor/status_window.h"
#include "reports/budget_watch.h"
#include "reports/user_report.h"
#include "settings/about_box.h"
#include "settings/settings_section.h"
#include "tariff/day_kind.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Client area 6225 x 4080 twips at 15 twips per pixel; the layout may need more.
constexpr QSize kClientSize(415, 272);
// What a window manager's frame and title bar take at most, before the window has them.
constexpr QSize kFrameAllowance(16, 40);

const char* const kQuitQuestion = QT_TRANSLATE_NOOP(
    "Tarifwacht", "Möchten Sie die Überwachung des DFÜ-Netzwerks wirklich beenden?");

} // namespace

Form1::Form1(AppContext& context, std::unique_ptr<RASControl> dialUp, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_dialUp(std::move(dialUp))
    , m_watcher(*m_dialUp, context.store, context.clock, m_connectionModel, context.paths.logFile())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle());
    // Fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 6, 0);
    m_bar = new SectionBar(central);
    columns->addWidget(m_bar);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 6, 0, 0);
    m_sections = new SectionHost(m_context, m_loadedLog, central);
    right->addWidget(m_sections, 1);
    m_statusFrame = new StatusFrame(central);
    right->addWidget(m_statusFrame);
    columns->addLayout(right, 1);
    setCentralWidget(central);

    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);
    m_sectionActions =
        buildMainMenus(menuBar(), {.showStatusWindow = [this] { showStatusWindow(); },
                                   .quit = [this] { close(); },
                                   .openSection = [this](Section section) { openSection(section); },
                                   .showAbout = [this] { showAbout(); }});
    m_tray = new MainTray(this);
    connect(m_tray, &MainTray::openWanted, this, &Form1::restoreFromTray);
    connect(m_tray, &MainTray::quitWanted, this, &QWidget::close);

    m_budget = new BudgetWatch(m_context.store, m_context.paths.logFile(), m_context.clock,
                               m_connectionModel, this);
    m_notifier = new DesktopNotifier(QDBusConnection::sessionBus(), this);
    m_notifier->setTray(m_tray);
    m_notifier->setMessageParent(this);
    connect(m_budget, &BudgetWatch::changed, this, &Form1::showBudget);
    connect(m_budget, &BudgetWatch::warningDue, m_notifier,
            [this](const QString& summary, const QString& body, bool limitReached) {
                m_notifier->notify(summary, body,
                                   limitReached ? DesktopNotifier::Urgency::Critical
                                                : DesktopNotifier::Urgency::Normal);
            });
    connect(m_notifier, &DesktopNotifier::openRequested, this, &Form1::showBill);
    m_hardLimit = new HardLimit(*m_dialUp, m_context.store, m_context.clock, this);
    new HardLimitNotice(*m_hardLimit, *m_notifier, *m_statusBar, this);
    connect(m_sections->connection(), &ConnectionSection::billingShown, m_budget,
            &BudgetWatch::setBillShown);
    connect(m_sections, &SectionHost::protocolBuilt, this, [this](ProtocolSection* section) {
        connect(section, &ProtocolSection::openLogViewerRequested, this, &Form1::openLogViewer);
    });
    connect(m_sections, &SectionHost::settingsBuilt, this, [this](SettingsSection* section) {
        connect(section, &SettingsSection::billingChanged, m_budget, &BudgetWatch::reload);
        connect(section, &SettingsSection::showStatusWindowRequested, this,
                &Form1::showStatusWindow);
    });

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(100);

    connectWatcher();
    connect(m_bar, &SectionBar::sectionClicked, this, &Form1::openSection);
    connect(m_dialUp.get(), &RASControl::ControlMessage, this,
            [this](int number, const QString& text) {
                MessageBox::plain(this, QString::number(number) + QStringLiteral(" - ") + text);
            });

    if (!m_sections->sizesKept()) {
        m_sections->protocolSection();
        m_sections->settingsSection();
    }
}

// The status window has no parent (it floats above everything, also while this window is in the
// tray), so it goes with this window explicitly.
Form1::~Form1()
{
    delete m_statusWindow;
}

void Form1::connectWatcher()
{
    connect(&m_timer1, &QTimer::timeout, &m_watcher, &ConnectionWatcher::WatcherTick);
    // The connection page shows the running (afterwards the last) connection.
    m_sections->connection()->showConnection(m_connectionModel);
    connect(&m_watcher, &ConnectionWatcher::wentOnline, this, [this] {
        m_online = true;
        showStatusPicture(true);
        m_statusFrame->showState(Tarifwacht::tr("ONLINE-Zustand"));
        m_budget->setOnline(true);
        m_sections->connection()->TabStrip1()->setTabText(0, Tarifwacht::tr("Aktuelle Verbindung"));
    });
    connect(&m_watcher, &ConnectionWatcher::wentOffline, this, [this] {
        m_online = false;
        showStatusPicture(false);
        m_sections->connection()->TabStrip1()->setTabText(0, Tarifwacht::tr("Letzte Verbindung"));
        m_statusFrame->showState(Tarifwacht::tr("Offline-Zustand"));
        // The connection is appended to the log after this signal: read it once that is done.
        QTimer::singleShot(0, m_budget, [this] { m_budget->setOnline(false); });
    });
    m_tray->follow(m_watcher, m_connectionModel);
    connect(&m_watcher, &ConnectionWatcher::statusWindowWanted, this, &Form1::openStatusWindow);
    connect(&m_watcher, &ConnectionWatcher::signalWanted, this, [this](const QString& name) {
        m_signals.PlaySignal(m_context.paths.signalFile(name));
    });
    // Shown long enough to be read, in place of the date until it goes.
    connect(&m_watcher, &ConnectionWatcher::heldInMemoryOnly, this, [this] {
        m_statusBar->showNote(
            Tarifwacht::tr("Verbindung nur im Speicher: Protokoll nicht beschreibbar"), QString());
        if (!m_toldHeldInMemory) {
            m_toldHeldInMemory = true;
            // After the tick that found it: the box waits for the user, the watcher must not.
            QTimer::singleShot(0, this, [this] {
                MessageBox::error(
                    this,
                    Tarifwacht::tr(
                        "Die Verbindung konnte nicht gespeichert werden (Datenträger voll oder "
                        "schreibgeschützt?): Sie wird im Speicher gehalten und eingetragen, sobald "
                        "das Protokoll wieder geschrieben werden kann. Beenden Sie das Programm "
                        "erst danach."));
            });
        }
    });
    connect(&m_watcher, &ConnectionWatcher::tariffUnreadable, this,
            [this](const QString& summary, const QString& detail) {
                m_statusBar->showNote(summary, detail, 60'000);
            });
    connect(&m_watcher, &ConnectionWatcher::passStateProblem, this,
            [this](const QString& summary, const QString& detail) {
                m_statusBar->showNote(summary, detail, 60'000);
            });
    // Once per pass day, also while the window is hidden.
    connect(&m_watcher, &ConnectionWatcher::throttled, this,
            [this](const QString& summary, const QString& detail) {
                m_notifier->notify(summary, detail, DesktopNotifier::Urgency::Normal);
                m_statusBar->showNote(summary, detail, 60'000);
            });
}

void Form1::openStatusWindow(bool open)
{
    if (!open) {
        if (m_statusWindow)
            m_statusWindow->close();
        return;
    }
    if (!m_statusWindow) {
        // Its position is kept under the program's directory: each installed copy of the program
        // places its own status window, also when the copies share the user's settings.
        m_statusWindow =
            new frmStatus(m_connectionModel, m_context.store, m_context.paths.programDir);
    }
    m_statusWindow->setBudgetWarning(m_budget->level() != BudgetLevel::Below);
    m_statusWindow->show();
}

void Form1::Load()
{
    const QString userName = logonUserName();
    m_statusFrame->showUser(userName);
    m_watcher.setUserName(userName);

    const QDate today = m_context.clock.now().date();
    m_statusBar->showDay(today, dayType(today, readHolidaySetting(m_context.store)));

    m_sections->setCurrentWidget(m_sections->connection());
    m_sections->loadSettings();

    // As large as the sections would like, where the screen has the room (adjustSize would stop
    // at two thirds of it, which at a large scale cuts the pages); never below the first size.
    QSize wanted = sizeHint();
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableSize() - kFrameAllowance);
    setFixedSize(wanted.expandedTo(kClientSize + QSize(0, menuBar()->sizeHint().height())));
    m_sections->windowSized();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    const bool minimised = readSetting(m_context.store, Options::Startart) == StartMode::Minimised;
    if (!minimised)
        show();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        showMinimized(); // without a tray the window must stay reachable
    // else: the tray icon alone
    m_tray->show();
    // A connection the program could not log when it last ended goes into the log first.
    m_watcher.recoverInterruptedConnection();
    m_budget->reload();
    m_timer1.start();
}

void Form1::openSection(Section section)
{
    const int k = int(section);
    for (QAction* action : m_sectionActions)
        action->setChecked(false);
    m_sectionActions[k]->setChecked(true);
    if (section == Section::Protokoll)
        m_sections->protocolSection();
    else if (section == Section::Einstellungen)
        m_sections->settingsSection();
    m_sections->setCurrentIndex(k);
    m_bar->setOpenSection(section);
    if (section == Section::Protokoll &&
        !m_sections->protocolSection()->load(m_context.paths.logFile()))
        openSection(Section::Verbindung);
    else if (section == Section::Einstellungen)
        m_sections->settingsSection()->fillTariffSelector(listEntries(*m_dialUp));
}

void Form1::showStatusWindow()
{
    if (m_dialUp->IsConnected()) {
        openStatusWindow(true);
        return;
    }
    MessageBox::information(this, Tarifwacht::tr("Statusfenster kann nur während einer aktiven "
                                                 "Verbindung angezeigt werden."));
}

void Form1::openLogViewer()
{
    // The filter dialog lists the dial-up entries and the users the section shows.
    Form4 viewer(m_context.paths.logFile(), m_context.clock, listEntries(*m_dialUp),
                 distinctUsers(m_loadedLog.table()), this, chosenCurrency(m_context.store));
    bool wholeLogDeleted = false;
    connect(&viewer, &Form4::wholeLogDeleted, this, [&] {
        wholeLogDeleted = true;
        openSection(Section::Verbindung);
    });
    viewer.exec();
    // Records deleted in the viewer must not go on counting here.
    if (!wholeLogDeleted && FileExists(m_context.paths.logFile()))
        m_sections->protocolSection()->load(m_context.paths.logFile());
}

void Form1::showAbout()
{
    frmAbout about(this);
    about.exec();
}

void Form1::showStatusPicture(bool online)
{
    m_statusFrame->showPicture(online);
    m_tray->showPicture(online, m_budget && m_budget->level() != BudgetLevel::Below);
}

// Each contract's bill on its tab; the warnings in the tray, the status bar frame and the status
// window; the running cost, duration and volume in the tray's tool tip.
void Form1::showBudget()
{
    const std::vector<ContractBudget>& contracts = m_budget->contracts();
    m_sections->connection()->showBills(contracts);
    m_hardLimit->check(m_online && m_budget->hangUpDue());
    QStringList warnings;
    for (const ContractBudget& contract : contracts) {
        const BudgetState& state = contract.state;
        for (const auto& [kind, limit] : {std::pair{LimitKind::Cost, &state.cost},
                                          std::pair{LimitKind::Volume, &state.volume}}) {
            if (!limit->set || limit->level == BudgetLevel::Below)
                continue;
            const QString line = limitLine(kind, *limit, contract.bill.currency);
            warnings << (contracts.size() > 1 ? contract.contract.name + QStringLiteral(": ") + line
                                              : line);
        }
    }
    const bool warning = !warnings.isEmpty();
    QString running;
    if (m_online) {
        // Volume and data come with the meter's own readings (MainTray::follow).
        running = Tarifwacht::tr("Kosten: %1, Dauer: %2")
                      .arg(m_connectionModel.text(ConnectionModel::Cost),
                           m_connectionModel.text(ConnectionModel::Duration));
    }
    m_tray->showBudget(running, warnings);
    if (warning != m_warningShown) {
        m_warningShown = warning;
        showStatusPicture(m_online);
    }
    m_statusFrame->showWarnings(warnings);
    if (m_statusWindow)
        m_statusWindow->setBudgetWarning(warning, warnings.join(u'\n'));
}

void Form1::showBill()
{
    restoreFromTray();
    openSection(Section::Verbindung);
    m_sections->connection()->billingPage();
    m_sections->connection()->TabStrip1()->setCurrentIndex(2);
}

QByteArray Form1::statusAnswer()
{
    // Asked once, the bill is wanted from then on: the log is read once here, not at every
    // question; the running connection is counted as it stands now.
    m_budget->setBillShown();
    if (m_online)
        m_budget->update();
    return statusJson(liveStatus(m_online, m_connectionModel, *m_budget));
}

void Form1::restoreFromTray()
{
    showNormal();
    raise();
    activateWindow();
}

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised, the window leaves the task bar for the tray; where there is no tray it stays a
    // normal minimised window, so it can always be reached.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!m_ended && m_askBeforeQuit &&
        MessageBox::question(this, translated(kQuitQuestion)) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    endMonitoring();
    event->accept();
}

void Form1::quitWithoutAsking()
{
    m_askBeforeQuit = false;
    close();
    endMonitoring(); // also when the window was never shown
}

void Form1::endMonitoring()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer1.stop();
    m_watcher.quit();
    m_tray->hide();
    emit ended();
}
