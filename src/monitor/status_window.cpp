// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/status_window.h"

#include "common/accessible_names.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/options.h"
#include "common/volume_text.h"
#include "common/widget_factory.h"
#include "common/window_tools.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The least size, 1890 x 540 twips, and where the controls stand in it: the captions 120 twips
// from the left edge, the values at 840, the close cross (135 twips square) at 1725, 45 twips
// from the top. Longer texts or a larger font make the window grow from there.
constexpr QSize kLeastSize(1890 / kTwipsPerPixel, 540 / kTwipsPerPixel);
constexpr int kLeftMargin = 120 / kTwipsPerPixel;
constexpr int kTopMargin = 45 / kTwipsPerPixel;
constexpr int kCrossSize = 135 / kTwipsPerPixel;
constexpr int kRightMargin = (1890 - 1725 - 135) / kTwipsPerPixel;
constexpr int kSpacing = 6;
constexpr int kCaptionWidth = 840 / kTwipsPerPixel - kLeftMargin - kSpacing;
constexpr int kValueWidth = kLeastSize.width() - kLeftMargin - kCaptionWidth - kSpacing - kSpacing -
                            kCrossSize - kRightMargin;
constexpr int kLineHeight = (kLeastSize.height() - 2 * kTopMargin) / 2;
constexpr int kDockGap = 420 / kTwipsPerPixel;

// The frame is mid grey: half the scale away from a white and from a black desktop, and darker
// than the window's own light grey, so the window's edge shows on any background.
const QColor& kFrameColour = Colours::Grey;

// The close glyph: a small cross, dark grey, blue while the mouse is over it.
class CloseGlyph : public QAbstractButton {
public:
    explicit CloseGlyph(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("Label5"));
        setToolTip(Tarifwacht::tr("Close"));
        // The glyph is a drawn cross; a screen reader needs a word for it.
        setAccessibleName(Tarifwacht::tr("Schließen"));
        setFixedSize(kCrossSize, kCrossSize);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
    }
    QColor color() const { return underMouse() ? Colours::Hover : Colours::DarkGrey; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color(), 1.5));
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
    }
};

} // namespace

frmStatus::frmStatus(const ConnectionModel& connection, const SettingsStore& store,
                     QString positionApplication, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_connection(connection)
    , m_store(store)
    , m_positionApplication(std::move(positionApplication))
    , m_duration(new ValueLabel(this))
    , m_cost(new ValueLabel(this))
{
    setObjectName(QStringLiteral("frmStatus"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Its own colours whatever the desktop's palette: black text on light grey.
    setBackground(this, Colours::LightGrey);
    setTextColour(this, Qt::black);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kLeftMargin, kTopMargin, kRightMargin, kTopMargin);
    layout->setHorizontalSpacing(kSpacing);
    layout->setVerticalSpacing(0);
    auto* durationCaption = new QLabel(Tarifwacht::tr("Dauer:"), this);
    durationCaption->setObjectName(QStringLiteral("Label2"));
    auto* costCaption = new QLabel(Tarifwacht::tr("Kosten:"), this);
    costCaption->setObjectName(QStringLiteral("Label3"));
    m_duration->setObjectName(QStringLiteral("Label4(1)"));
    m_cost->setObjectName(QStringLiteral("Label4(2)"));
    QFont bold = m_cost->font();
    bold.setBold(true);
    m_cost->setFont(bold);
    nameValueLabel(m_duration, durationCaption->text());
    nameValueLabel(m_cost, costCaption->text());
    // The labels let the mouse through to the window, which is the drag surface.
    for (QLabel* label : {durationCaption, costCaption, m_duration, m_cost})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* close = new CloseGlyph(this);
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    layout->addWidget(durationCaption, 0, 0);
    layout->addWidget(m_duration, 0, 1);
    layout->addWidget(close, 0, 2, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(costCaption, 1, 0);
    layout->addWidget(m_cost, 1, 1, 1, 2);
    // The volume line is chosen when the window loads, like everything it reads from the options.
    if (statusVolumeLineOn(m_store)) {
        auto* volumeCaption = new QLabel(Tarifwacht::tr("Volumen:"), this);
        volumeCaption->setObjectName(QStringLiteral("Label6"));
        m_volume = new ValueLabel(this);
        m_volume->setObjectName(QStringLiteral("Label4(3)"));
        nameValueLabel(m_volume, volumeCaption->text());
        for (QLabel* label : {volumeCaption, m_volume})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(volumeCaption, 2, 0);
        layout->addWidget(m_volume, 2, 1, 1, 2);
        layout->setRowMinimumHeight(2, kLineHeight);
    }
    m_dataCaption = new QLabel(Tarifwacht::tr("Daten:"), this);
    m_dataCaption->setObjectName(QStringLiteral("Label7"));
    m_data = new ValueLabel(this);
    m_data->setObjectName(QStringLiteral("Label4(4)"));
    nameValueLabel(m_data, m_dataCaption->text());
    for (QLabel* label : {m_dataCaption, m_data}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
    }
    layout->addWidget(m_dataCaption, 3, 0);
    layout->addWidget(m_data, 3, 1, 1, 2);
    // As large as the texts and the cross need, never below the least size: a stretching column
    // would make Qt give the window its default width of 200 pixels and leave a gap before the
    // cross. The window follows its texts when they grow.
    layout->setColumnMinimumWidth(0, kCaptionWidth);
    layout->setColumnMinimumWidth(1, kValueWidth);
    layout->setRowMinimumHeight(0, kLineHeight);
    layout->setRowMinimumHeight(1, kLineHeight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetTopmost(this, true);
    refresh();
    restorePosition();
    m_refresh.setObjectName(QStringLiteral("Timer1"));
    connect(&m_refresh, &QTimer::timeout, this, &frmStatus::refresh);
    m_refresh.start(200);
}

void frmStatus::refresh()
{
    const QString cost = m_connection.text(ConnectionModel::Cost);
    const QString duration = m_connection.text(ConnectionModel::Duration);
    if (m_cost->text() != cost)
        m_cost->setText(cost);
    if (m_duration->text() != duration)
        m_duration->setText(duration);
    if (m_volume) {
        const auto received = m_connection.receivedBytes();
        const auto sent = m_connection.sentBytes();
        // Carriers bill what goes both ways.
        const QString volume =
            received && sent ? formatVolume(*received + *sent) : Tarifwacht::tr("unbekannt");
        if (m_volume->text() != volume)
            m_volume->setText(volume);
    }
    const QString data = m_connection.text(ConnectionModel::Data);
    if (m_data->text() != data) {
        m_data->setText(data);
        m_dataCaption->setVisible(!data.isEmpty());
        m_data->setVisible(!data.isEmpty());
    }
}

// A stored position applies when both values are numbers other than 0 and it lies on a screen
// that is there now; a monitor unplugged since must not hide the window.
void frmStatus::restorePosition()
{
    const std::optional<int> left = readSetting(m_store, m_positionApplication, Options::Left);
    const std::optional<int> top = readSetting(m_store, m_positionApplication, Options::Top);
    if (!left || !top || *left == 0 || *top == 0)
        return;
    const QPoint position(*left / kTwipsPerPixel, *top / kTwipsPerPixel);
    if (QGuiApplication::screenAt(position) || QGuiApplication::screenAt(position + QPoint(20, 10)))
        move(position);
}

QPoint frmStatus::dockPosition() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    return QPoint(available.x() + available.width() - size.width(),
                  available.y() + available.height() - size.height() - kDockGap);
}

void frmStatus::paintEvent(QPaintEvent*)
{
    // One pixel all round, inside the window; the layout's margins keep the texts off it.
    QPainter painter(this);
    const QColor frame = kFrameColour;
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, frame);
    painter.fillRect(0, h - 1, w, 1, frame);
    painter.fillRect(0, 0, 1, h, frame);
    painter.fillRect(w - 1, 0, 1, h, frame);
}

void frmStatus::resizeEvent(QResizeEvent* event)
{
    // A window docked at the right edge of the screen grows to the left when its cost gets
    // longer, so that it stays whole on the screen.
    if (!isVisible() || !event->oldSize().isValid() ||
        event->size().width() <= event->oldSize().width())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int right = screen->availableGeometry().right();
    const int frameExtra = frameGeometry().width() - width();
    const int oldRight = frameGeometry().x() + event->oldSize().width() + frameExtra - 1;
    if (oldRight <= right && frameGeometry().right() > right)
        move(x() - (frameGeometry().right() - right), y());
}

void frmStatus::closeEvent(QCloseEvent* event)
{
    m_refresh.stop();
    writeOption(m_store, m_positionApplication, Options::Left,
                QString::number(x() * kTwipsPerPixel));
    writeOption(m_store, m_positionApplication, Options::Top,
                QString::number(y() * kTwipsPerPixel));
    event->accept();
}

void frmStatus::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true; // any button
    m_systemMoveTried = false;
    m_grab = event->position().toPoint();
}

void frmStatus::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // The window system moves the window where it can: on Wayland a window cannot place itself,
    // and a window manager keeps it off panels. Asked only once the mouse moves, so that a double
    // click still docks the window.
    if (!m_systemMoveTried) {
        m_systemMoveTried = true;
        if (windowHandle() && windowHandle()->startSystemMove()) {
            m_dragging = false;
            return;
        }
    }
    move(pos() + event->position().toPoint() - m_grab);
}

void frmStatus::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void frmStatus::mouseDoubleClickEvent(QMouseEvent*)
{
    m_dragging = false;
    move(dockPosition());
}

void frmStatus::setBudgetWarning(bool warning, const QString& text)
{
    setToolTip(text);
    if (warning == m_budgetWarning)
        return;
    m_budgetWarning = warning;
    setBackground(this, warning ? Colours::BudgetWarning : Colours::LightGrey);
}
