/*
 * Loads Qt's Brazilian Portuguese "qtbase" catalogue from Qt's translations folder and installs it
 * into the application.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quiral {

bool instalaTraducoesQt(QCoreApplication& aplicacao) {
    // Parented to the application, so once installed it lives as long as the application does.
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

} // namespace quiral
