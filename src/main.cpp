#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("岚禾通用企业进销存管理系统"));
    w.show();
    return app.exec();
}
