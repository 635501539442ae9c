#include "wizard/qt_german.h"

#include "TK/tk_trace.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void load_qt_german(QCoreApplication& application)
{
    // Owned by the application, so that it lives as long as the texts it translates.
    auto* translator = new QTranslator(&application);
    if (!translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        trace(2, "Qt's German translations are not installed");
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}
