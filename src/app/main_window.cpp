// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include "app/connection_section.h"
#include "app/live_status.h"
#include "app/protocol_section.h"
#include "app/section_bar.h"
#include "app/section_sizes.h"
#include "common/app_info.h"
#include "common/artwork.h"
#include "common/colours.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/user_name.h"
#include "common/volume_text.h"
#include "log/log_viewer.h"
#include "monitor/desktop_notifier.h"
#include "monitor/status_window.h"
#include "reports/billing_page.h"
#include "reports/budget_watch.h"
#include "reports/user_report.h"
#include "settings/about_box.h"
#include "settings/settings_section.h"
#include "tariff/day_kind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

// Stands in for a section not built yet, with the size the sections were found to need.
class SectionPlaceholder final : public QWidget {
public:
    SectionPlaceholder(std::optional<SectionSizes> sizes, QWidget* parent)
        : QWidget(parent)
        , m_sizes(sizes)
    {
    }
    QSize sizeHint() const override { return m_sizes ? m_sizes->hint : QSize(); }
    QSize minimumSizeHint() const override { return m_sizes ? m_sizes->minimum : QSize(); }

private:
    std::optional<SectionSizes> m_sizes;
};

// Client area 6225 x 4080 twips at 15 twips per pixel; the layout may need more.
constexpr QSize kClientSize(415, 272);
// What a window manager's frame and title bar take at most, before the window has them.
constexpr QSize kFrameAllowance(16, 40);

const char* const kQuitQuestion = QT_TRANSLATE_NOOP(
    "Tarifwacht", "Möchten Sie die Überwachung des DFÜ-Netzwerks wirklich beenden?");

// The state text in the warning colour while a limit warns (its "budgetWarning"), otherwise in
// the window's text colour; either matched to the palette it stands on.
void colourStateText(QWidget* label)
{
    const QPalette window = label->parentWidget()->palette();
    const QColor wanted = label->property("budgetWarning").toBool()
                              ? warningTextColour(window)
                              : window.color(QPalette::WindowText);
    if (label->palette().color(QPalette::WindowText) == wanted)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, wanted);
    label->setPalette(palette);
}

// The tray picture with a warning emblem: an amber disc with "!" in the lower right corner.
QIcon withWarningEmblem(const QIcon& icon)
{
    QIcon marked;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = icon.pixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal d = size * 0.55;
        const QRectF disc(size - d, size - d, d, d);
        painter.setPen(QPen(Qt::black, std::max(1.0, size / 24.0)));
        painter.setBrush(Colours::BudgetWarning);
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(int(d * 0.8));
        painter.setFont(font);
        painter.drawText(disc, Qt::AlignCenter, QStringLiteral("!"));
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

} // namespace

QIcon Form1::onlineIcon()
{
    return artworkIcon(u"status_online");
}

QIcon Form1::offlineIcon()
{
    return artworkIcon(u"status_offline");
}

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
    m_frames = new QStackedWidget(central);
    m_sectionSizeConditions = sectionSizeConditions(currencyWord(chosenCurrency(m_context.store)));
    m_keptSectionSizes =
        readSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sectionSizeConditions);
    // With the sizes kept, what is not shown is built when it is first opened: the connection
    // section's later pages, and the log's and the settings' sections (below).
    m_connection =
        new ConnectionSection(m_context.paths.logFile(), m_context.store, m_context.clock, m_frames,
                              m_keptSectionSizes ? ConnectionSection::Pages::WhenChosen
                                                 : ConnectionSection::Pages::AllNow);
    m_frames->addWidget(m_connection);
    // The log's and the settings' sections stand in by their size until they are built, at once
    // on a first start (at the end), else when they are first opened.
    m_frames->addWidget(new SectionPlaceholder(m_keptSectionSizes, m_frames));
    m_frames->addWidget(new SectionPlaceholder(m_keptSectionSizes, m_frames));
    right->addWidget(m_frames, 1);
    right->addWidget(buildStatusFrame());
    columns->addLayout(right, 1);
    setCentralWidget(central);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_datePanel = new QLabel(statusBar);
    m_datePanel->setObjectName(QStringLiteral("StatusBar1.Panel1"));
    m_dayKindPanel = new QLabel(statusBar);
    m_dayKindPanel->setObjectName(QStringLiteral("StatusBar1.Panel2"));
    statusBar->addWidget(m_datePanel, 1);
    statusBar->addPermanentWidget(m_dayKindPanel);
    statusBar->setSizeGripEnabled(false);
    setStatusBar(statusBar);
    connect(statusBar, &QStatusBar::messageChanged, statusBar, [statusBar](const QString& text) {
        if (text.isEmpty())
            statusBar->setToolTip(QString());
    });

    buildMenus();
    buildTray();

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
    connect(m_connection, &ConnectionSection::billingShown, m_budget, &BudgetWatch::setBillShown);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(100);

    connectWatcher();
    connect(m_bar, &SectionBar::sectionClicked, this, &Form1::openSection);
    connect(m_dialUp.get(), &RASControl::ControlMessage, this,
            [this](int number, const QString& text) {
                MessageBox::plain(this, QString::number(number) + QStringLiteral(" - ") + text);
            });

    if (!m_keptSectionSizes) {
        protocolSection();
        settingsSection();
    }
}

ProtocolSection* Form1::protocolSection()
{
    if (!m_protocol) {
        m_protocol = new ProtocolSection(m_loadedLog, m_context.store, m_context.clock, m_frames);
        connect(m_protocol, &ProtocolSection::openLogViewerRequested, this, &Form1::openLogViewer);
        replacePlaceholder(Section::Protokoll, m_protocol);
    }
    return m_protocol;
}

SettingsSection* Form1::settingsSection()
{
    if (!m_settings) {
        m_settings = new SettingsSection(m_context.store, m_context.registry,
                                         m_context.autostartCommand(), m_frames);
        connect(m_settings, &SettingsSection::billingChanged, m_budget, &BudgetWatch::reload);
        connect(m_settings, &SettingsSection::showStatusWindowRequested, this,
                &Form1::showStatusWindow);
        replacePlaceholder(Section::Einstellungen, m_settings);
        if (m_loaded) // else Load() fills it
            loadSettings();
    }
    return m_settings;
}

void Form1::loadSettings()
{
    m_settings->TabStrip2()->setCurrentIndex(0);
    m_settings->loadOptions();
}

void Form1::replacePlaceholder(Section section, QWidget* built)
{
    const int k = int(section);
    QWidget* placeholder = m_frames->widget(k);
    m_frames->insertWidget(k, built);
    m_frames->removeWidget(placeholder);
    delete placeholder;
    if (!m_loaded)
        return;
    // Built after the window took its size from the kept sizes: should they have been too small
    // (fonts changed under the same name), the window grows to fit, and the sizes are kept anew.
    const SectionSizes now{m_frames->sizeHint(), m_frames->minimumSizeHint()};
    const SectionSizes kept = m_keptSectionSizes.value_or(SectionSizes{});
    if (now.hint.width() <= kept.hint.width() && now.hint.height() <= kept.hint.height() &&
        now.minimum.width() <= kept.minimum.width() &&
        now.minimum.height() <= kept.minimum.height())
        return;
    // Everything around the sections keeps its size; the sections get what they would like.
    const QSize around = size() - m_frames->size();
    QSize wanted = size().expandedTo(now.hint + around);
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableSize()).expandedTo(size());
    setFixedSize(wanted);
    centralWidget()->layout()->activate(); // the section opened now gets its room now
    m_keptSectionSizes =
        SectionSizes{now.hint.expandedTo(kept.hint), now.minimum.expandedTo(kept.minimum)};
    writeSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sectionSizeConditions,
                      *m_keptSectionSizes);
}

// The status window has no parent (it floats above everything, also while this window is in the
// tray), so it goes with this window explicitly.
Form1::~Form1()
{
    delete m_statusWindow;
}

QWidget* Form1::buildStatusFrame()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraStatus"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    // Both pictures stand at the same place; one of them is shown.
    auto* pictures = new QStackedWidget(frame);
    m_statusPictures = pictures;
    for (int i = 0; i < 2; ++i) {
        m_statusImages[i] = new QLabel(pictures);
        m_statusImages[i]->setObjectName(QStringLiteral("ImgStatus(%1)").arg(i));
        m_statusImages[i]->setFixedSize(32, 32);
        m_statusImages[i]->setAccessibleName(i == 0 ? Tarifwacht::tr("Online")
                                                    : Tarifwacht::tr("Offline"));
        pictures->addWidget(m_statusImages[i]);
    }
    // The online picture is drawn when it is first needed; drawing it costs start-up time.
    m_statusImages[1]->setPixmap(offlineIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    pictures->setCurrentWidget(m_statusImages[1]);
    pictures->setFixedSize(32, 32);
    m_status = new QLabel(Tarifwacht::tr("Offline-Zustand."), frame);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    followPalette(m_status, colourStateText);
    m_user = new QLabel(frame);
    m_user->setObjectName(QStringLiteral("lblUser"));
    layout->addWidget(pictures);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_status);
    texts->addWidget(m_user);
    layout->addLayout(texts, 1);
    return frame;
}

void Form1::buildMenus()
{
    QMenu* file = menuBar()->addMenu(Tarifwacht::tr("&Datei"));
    QAction* status = file->addAction(Tarifwacht::tr("&Statusfenster anzeigen..."));
    status->setObjectName(QStringLiteral("mnuStatus"));
    connect(status, &QAction::triggered, this, &Form1::showStatusWindow);
    file->addSeparator();
    QAction* quit = file->addAction(Tarifwacht::tr("&Beenden"));
    quit->setObjectName(QStringLiteral("mnuBeenden"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(Tarifwacht::tr("&Ansicht"));
    const char* const names[] = {QT_TRANSLATE_NOOP("Tarifwacht", "&Verbindungen"),
                                 QT_TRANSLATE_NOOP("Tarifwacht", "&Protokoll"),
                                 QT_TRANSLATE_NOOP("Tarifwacht", "&Einstellungen")};
    for (int i = 0; i < 3; ++i) {
        m_sectionActions[i] = view->addAction(translated(names[i]));
        m_sectionActions[i]->setObjectName(QStringLiteral("mnuAnsicht(%1)").arg(i));
        m_sectionActions[i]->setCheckable(true);
        connect(m_sectionActions[i], &QAction::triggered, this,
                [this, i] { openSection(Section(i)); });
    }
    m_sectionActions[0]->setChecked(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    QAction* about = help->addAction(Tarifwacht::tr("Inf&o..."));
    about->setObjectName(QStringLiteral("mnuInfo"));
    connect(about, &QAction::triggered, this, &Form1::showAbout);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* open = m_popup->addAction(Tarifwacht::tr("Fenster &öffnen"));
    open->setObjectName(QStringLiteral("mnuOeffnen"));
    m_popup->setDefaultAction(open); // drawn bold
    connect(open, &QAction::triggered, this, &Form1::restoreFromTray);
    QAction* popupQuit = m_popup->addAction(Tarifwacht::tr("&Beenden"));
    popupQuit->setObjectName(QStringLiteral("mnuPopupBeenden"));
    connect(popupQuit, &QAction::triggered, this, &QWidget::close);
}

void Form1::buildTray()
{
    m_tray = new QSystemTrayIcon(offlineIcon(), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(applicationTitle());
    m_tray->setContextMenu(m_popup); // the right button opens it
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    restoreFromTray();
            });
}

void Form1::connectWatcher()
{
    connect(&m_timer1, &QTimer::timeout, &m_watcher, &ConnectionWatcher::WatcherTick);
    // The connection page shows the running (afterwards the last) connection.
    m_connection->showConnection(m_connectionModel);
    connect(&m_watcher, &ConnectionWatcher::wentOnline, this, [this] {
        m_online = true;
        showStatusPicture(true);
        m_status->setText(Tarifwacht::tr("ONLINE-Zustand"));
        m_budget->setOnline(true);
        m_connection->TabStrip1()->setTabText(0, Tarifwacht::tr("Aktuelle Verbindung"));
    });
    connect(&m_watcher, &ConnectionWatcher::wentOffline, this, [this] {
        m_online = false;
        showStatusPicture(false);
        m_connection->TabStrip1()->setTabText(0, Tarifwacht::tr("Letzte Verbindung"));
        m_status->setText(Tarifwacht::tr("Offline-Zustand"));
        // The connection is appended to the log after this signal: read it once that is done.
        QTimer::singleShot(0, m_budget, [this] { m_budget->setOnline(false); });
    });
    // While a connection runs the tray's tool tip names its volume.
    const auto updateTrayTip = [this] {
        const QString volume =
            m_watcher.isMetering() ? m_connectionModel.volumeSummary() : QString();
        if (m_tray)
            m_tray->setToolTip(volume.isEmpty() ? applicationTitle()
                                                : applicationTitle() + u'\n' + volume);
    };
    connect(&m_connectionModel, &ConnectionModel::textChanged, this,
            [updateTrayTip](ConnectionModel::Field field) {
                if (field == ConnectionModel::Received || field == ConnectionModel::Sent)
                    updateTrayTip();
            });
    connect(&m_watcher, &ConnectionWatcher::wentOffline, this, [this] {
        if (m_tray)
            m_tray->setToolTip(applicationTitle());
    });
    connect(&m_watcher, &ConnectionWatcher::statusWindowWanted, this, &Form1::openStatusWindow);
    connect(&m_watcher, &ConnectionWatcher::signalWanted, this, [this](const QString& name) {
        m_signals.PlaySignal(m_context.paths.signalFile(name));
    });
    // Shown long enough to be read, in place of the date until it goes.
    connect(&m_watcher, &ConnectionWatcher::heldInMemoryOnly, this, [this] {
        showStatusMessage(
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
                showStatusMessage(summary, detail, 60'000);
            });
}

void Form1::showStatusMessage(const QString& summary, const QString& detail, int ms)
{
    // The fixed window's status bar holds a short text; the whole one is its tool tip.
    statusBar()->showMessage(summary, ms);
    statusBar()->setToolTip(detail.isEmpty() ? summary : detail);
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
    m_statusWindow->setBudgetWarning(m_budget->state().level() != BudgetLevel::Below);
    m_statusWindow->show();
}

void Form1::Load()
{
    const QString userName = logonUserName();
    m_user->setText(Tarifwacht::tr("Benutzer: %1").arg(userName));
    m_watcher.setUserName(userName);

    const QDate today = m_context.clock.now().date();
    m_datePanel->setText(formatDateLine(today));
    m_dayKindPanel->setText(dayTypeText(dayType(today, readHolidaySetting(m_context.store))));

    m_frames->setCurrentWidget(m_connection);
    if (m_settings)
        loadSettings();

    // As large as the sections would like, where the screen has the room (adjustSize would stop
    // at two thirds of it, which at a large scale cuts the pages); never below the first size.
    QSize wanted = sizeHint();
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableSize() - kFrameAllowance);
    setFixedSize(wanted.expandedTo(kClientSize + QSize(0, menuBar()->sizeHint().height())));
    if (!m_keptSectionSizes) {
        // Every section is built: their size is kept for the next start.
        m_keptSectionSizes = SectionSizes{m_frames->sizeHint(), m_frames->minimumSizeHint()};
        writeSectionSizes(sectionSizesFile(m_context.paths.configDir), m_sectionSizeConditions,
                          *m_keptSectionSizes);
    }
    m_loaded = true;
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
        protocolSection();
    else if (section == Section::Einstellungen)
        settingsSection();
    m_frames->setCurrentIndex(k);
    m_bar->setOpenSection(section);
    if (section == Section::Protokoll && !m_protocol->load(m_context.paths.logFile()))
        openSection(Section::Verbindung);
    else if (section == Section::Einstellungen)
        m_settings->fillTariffSelector(listEntries(*m_dialUp));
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
        m_protocol->load(m_context.paths.logFile());
}

void Form1::showAbout()
{
    frmAbout about(this);
    about.exec();
}

void Form1::showStatusPicture(bool online)
{
    if (online && m_statusImages[0]->pixmap().isNull())
        m_statusImages[0]->setPixmap(onlineIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    m_statusPictures->setCurrentWidget(m_statusImages[online ? 0 : 1]);
    const QIcon icon = online ? onlineIcon() : offlineIcon();
    const bool warning = m_budget && m_budget->state().level() != BudgetLevel::Below;
    m_tray->setIcon(warning ? withWarningEmblem(icon) : icon);
}

// The bill on its tab; the warning in the tray, the status bar frame and the status window; the
// running cost, duration and volume in the tray's tool tip.
void Form1::showBudget()
{
    const Bill& bill = m_budget->bill();
    const BudgetState& state = m_budget->state();
    m_connection->showBill(bill, state, m_budget->settings());
    QStringList warnings;
    for (const auto& [kind, limit] :
         {std::pair{LimitKind::Cost, &state.cost}, std::pair{LimitKind::Volume, &state.volume}}) {
        if (limit->set && limit->level != BudgetLevel::Below)
            warnings << limitLine(kind, *limit, bill.currency);
    }
    const bool warning = !warnings.isEmpty();
    QStringList tip{applicationTitle()};
    if (m_online) {
        QString running = Tarifwacht::tr("Kosten: %1, Dauer: %2")
                              .arg(m_connectionModel.text(ConnectionModel::Cost),
                                   m_connectionModel.text(ConnectionModel::Duration));
        if (const auto connection = m_budget->runningConnection();
            connection && (connection->receivedBytes || connection->sentBytes))
            running += Tarifwacht::tr(", Volumen: %1")
                           .arg(formatVolume(connection->receivedBytes.value_or(0) +
                                             connection->sentBytes.value_or(0)));
        tip << running;
    }
    if (warning)
        tip << Tarifwacht::tr("Warnung – ") + warnings.join(QStringLiteral(", "));
    m_tray->setToolTip(tip.join(u'\n'));
    const bool warningShown = m_tray->property("budgetWarning").toBool();
    if (warning != warningShown) {
        m_tray->setProperty("budgetWarning", warning);
        showStatusPicture(m_online);
    }
    m_status->setToolTip(warning ? warnings.join(u'\n') : QString());
    m_status->setProperty("budgetWarning", warning);
    colourStateText(m_status);
    if (m_statusWindow)
        m_statusWindow->setBudgetWarning(warning, warnings.join(u'\n'));
}

void Form1::showBill()
{
    restoreFromTray();
    openSection(Section::Verbindung);
    m_connection->billingPage();
    m_connection->TabStrip1()->setCurrentIndex(2);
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
