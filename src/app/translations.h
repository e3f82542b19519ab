#pragma once

namespace app {

// Qt's own dialogs (files, printing, page set-up), the standard buttons and the calendars speak Chinese,
// whatever the machine's language: the Chinese locale becomes the default and Qt's Chinese translations
// are installed. Call once the application object exists and before any window is made. False when Qt's
// translations are not on the machine (the locale is set all the same).
bool InstallChineseTranslations();

}  // namespace app
