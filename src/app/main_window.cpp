#include "app/main_window.h"

#include "common/app_info.h"
#include "common/message_box.h"

Form1::Form1(const AppPaths& paths, std::unique_ptr<RASControl> dialUp, QWidget* parent)
    : QMainWindow(parent)
    , m_paths(paths)
    , m_dialUp(std::move(dialUp))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle());
    // Client area 6225 x 4080 twips at 15 twips per pixel.
    resize(415, 272);

    connect(m_dialUp.get(), &RASControl::ControlMessage, this,
            [this](int number, const QString& text) {
                MessageBox::plain(this, QString::number(number) + QStringLiteral(" - ") + text);
            });
}

Form1::~Form1() = default;
