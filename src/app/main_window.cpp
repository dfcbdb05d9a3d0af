#include "app/main_window.h"

#include "common/app_info.h"

Form1::Form1(const AppPaths& paths, QWidget* parent)
    : QMainWindow(parent)
    , m_paths(paths)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle());
    // Client area 6225 x 4080 twips at 15 twips per pixel.
    resize(415, 272);
}
