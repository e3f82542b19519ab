#include <QApplication>

#include "app/startup.h"
#include "app/translations.h"

// The program keeps no command line: everything it needs lies in its folder.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::InstallChineseTranslations();
    return app::RunProgram(application);
}
