// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/about_box.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/readable_colours.h"
#include "common/widget_factory.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The maker's data, the one place to change it.
namespace maker {
const char* const kLine = QT_TRANSLATE_NOOP("Tarifwacht", "Ein Programm von Tarifwacht Software");
const char16_t* const kAddress = u"Musterstraße 1\n12345 Musterstadt";
const char16_t* const kEmail = u"info@tarifwacht.example";
const char16_t* const kWeb = u"www.tarifwacht.example";
const char* const kNotice =
    QT_TRANSLATE_NOOP("Tarifwacht", "© 2000 Tarifwacht Software. Lizenz: GNU GPL 3 oder später.");
} // namespace maker

// 409 x 220 pixels (6135 x 3300 twips) give the picture and the maker's panel their room in the
// usual font; larger fonts may make the box grow, never shrink.
constexpr QSize kBaseSize(409, 220);
constexpr QSize kPictureSize(130, 176);
constexpr QSize kIconSize(32, 32);

frmAbout::UrlOpener& urlOpener()
{
    static frmAbout::UrlOpener opener;
    return opener;
}

// Failing to open a link (no mail program, no browser, nothing usable in the label) is not
// worth a message: the box just stays as it is.
void openUrl(const QUrl& url)
{
    if (!url.isValid())
        return;
    if (const frmAbout::UrlOpener& opener = urlOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

// A mailto: URL only for something that looks like one address; anything else would hand the
// mail program a half-guessed recipient.
QUrl mailUrl(const QString& text)
{
    const QString address = text.trimmed();
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1 ||
        address.contains(QRegularExpression(QStringLiteral("[\\s,;<>\"?]"))))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

// The label may show the address the way a letterhead does, without "https://".
QUrl webUrl(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return {};
    const QUrl url(address.contains(QStringLiteral("://")) ? address
                                                           : QStringLiteral("https://") + address,
                   QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")))
        return {};
    return url;
}

// A label that works like a link: blue, the hand pointer, clickable, and reachable with Tab so
// that Enter or Space opens it from the keyboard as well.
class LinkLabel : public QLabel {
public:
    using Activate = QUrl (*)(const QString& text);

    LinkLabel(const QString& name, const QString& text, Activate toUrl, QWidget* parent)
        : QLabel(text, parent)
        , m_toUrl(toUrl)
    {
        setObjectName(name);
        setPaletteTextColour(this, linkColour);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        // The focus frame needs a little room around the text.
        setContentsMargins(2, 1, 2, 1);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
        event->accept();
    }

    // Like a button: the link opens when the press is released over it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool clicked = m_pressed && event->button() == Qt::LeftButton &&
                             rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        if (clicked)
            activate();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            activate();
            return;
        default:
            QLabel::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().marginsAdded(QMargins(2, 1, 2, 1)) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

private:
    // Whatever the label shows is what gets opened.
    void activate() { openUrl(m_toUrl(text())); }

    Activate m_toUrl;
    bool m_pressed = false;
};

// The about picture is drawn from its SVG at paint time, so it stays sharp at any scale. Through
// QIcon: its SVG engine is a plugin loaded when the box first shows, where linking Qt Svg would
// load it at every start of the program.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& file, QSize size, QWidget* parent)
        : QWidget(parent)
        , m_picture(file)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_picture.paint(&painter, rect());
    }

private:
    QIcon m_picture;
};

// One line of a sunken rule: a 1 pixel line in the palette's shadow or light colour.
QFrame* ruleLine(const QString& name, QPalette::ColorRole role, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedHeight(1);
    followPalette(line, [role](QWidget* target) {
        const QColor colour = target->palette().color(role);
        if (target->palette().color(QPalette::WindowText) != colour)
            setTextColour(target, colour);
    });
    return line;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Tarifwacht::tr("Info..."));
    setModal(true);

    auto* picture = new SvgPicture(QStringLiteral(":/artwork/about.svg"), kPictureSize, this);
    picture->setObjectName(QStringLiteral("Image2"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);

    // The icon the user knows from the main window's title bar and the tray.
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setFixedSize(kIconSize);
    const QWidget* iconSource = parent ? parent->window() : this;
    icon->setPixmap(iconSource->windowIcon().pixmap(kIconSize, devicePixelRatioF()));

    auto* makerLine = namedLabel(QStringLiteral("Label1"), translated(maker::kLine), frame);
    auto* productLine =
        namedLabel(QStringLiteral("Label2"),
                   applicationTitle() + QStringLiteral("   (V") + QString::number(kVersionMajor) +
                       u'.' + QString::number(kVersionMinor) + u')',
                   frame);
    QFont productFont = productLine->font();
    productFont.setBold(true);
    productLine->setFont(productFont);
    auto* systemLine =
        namedLabel(QStringLiteral("Label3"), Tarifwacht::tr("für Windows 95/98/NT"), frame);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(1);
    heading->addWidget(makerLine);
    heading->addWidget(productLine);
    heading->addWidget(systemLine);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(heading, 1);

    auto* rule = new QVBoxLayout;
    rule->setSpacing(0);
    rule->addWidget(ruleLine(QStringLiteral("Line1"), QPalette::Dark, frame));
    rule->addWidget(ruleLine(QStringLiteral("Line2"), QPalette::Light, frame));

    auto* mail =
        new LinkLabel(QStringLiteral("Label8"), QString::fromUtf16(maker::kEmail), mailUrl, frame);
    auto* web =
        new LinkLabel(QStringLiteral("Label10"), QString::fromUtf16(maker::kWeb), webUrl, frame);

    // The link labels carry a small margin for their focus frame; the captions get the same so
    // that the lines stay level.
    auto* contact = new QGridLayout;
    contact->setHorizontalSpacing(8);
    contact->setVerticalSpacing(2);
    const QMargins linkMargins = mail->contentsMargins();
    const auto caption = [&](const QString& name, const QString& text) {
        QLabel* result = namedLabel(name, text, frame);
        result->setContentsMargins(0, linkMargins.top(), 0, linkMargins.bottom());
        return result;
    };
    contact->addWidget(caption(QStringLiteral("Label4"), Tarifwacht::tr("Adresse:")), 0, 0,
                       Qt::AlignTop);
    auto* address = caption(QStringLiteral("Label6"), QString::fromUtf16(maker::kAddress));
    address->setContentsMargins(linkMargins.left(), linkMargins.top(), 0, linkMargins.bottom());
    contact->addWidget(address, 0, 1);
    contact->addWidget(caption(QStringLiteral("Label7"), Tarifwacht::tr("eMail:")), 1, 0);
    contact->addWidget(mail, 1, 1, Qt::AlignLeft);
    contact->addWidget(caption(QStringLiteral("Label9"), Tarifwacht::tr("Web:")), 2, 0);
    contact->addWidget(web, 2, 1, Qt::AlignLeft);
    contact->setColumnStretch(1, 1);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(10, 10, 10, 10);
    frameLayout->setSpacing(8);
    frameLayout->addLayout(top);
    frameLayout->addLayout(rule);
    frameLayout->addLayout(contact);
    frameLayout->addStretch(1);

    auto* notice = namedLabel(QStringLiteral("Label11"), translated(maker::kNotice), this);

    auto* ok = new QPushButton(Tarifwacht::tr("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setMinimumWidth(qMax(ok->sizeHint().width(), 80));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(notice, 1);
    bottom->addWidget(ok);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(6);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(frame, 0, 1);
    layout->addLayout(bottom, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    setTabOrder(ok, mail);
    setTabOrder(mail, web);
    ok->setFocus();

    // A fixed size, as nothing in the box gains from more room, but as large as the fonts in use
    // need.
    setFixedSize(sizeHint().expandedTo(kBaseSize));
}

void frmAbout::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
