// Qt's own texts (file dialogs, the context menus of text fields, standard buttons) in
// German, as the wizard's own texts are.
#pragma once

class QCoreApplication;

// Installs Qt's German translations from the Qt installation; without them (the translations
// package missing) Qt's texts stay English and nothing else changes.
void load_qt_german(QCoreApplication& application);
