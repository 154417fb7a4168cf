#include "db/DataHora.h"
#include "platform/TraducoesQt.h"

#include <QApplication>
#include <gmock/gmock.h>

// One main for every test program: an offscreen application, so windows can be built and driven.
int main(int argc, char** argv) {
    quiral::db::fixaFusoHorarioLocal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quiral::instalaTraducoesQt(application);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
