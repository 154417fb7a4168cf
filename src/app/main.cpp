#include "app/Programa.h"
#include "db/DataHora.h"
#include "platform/AppContext.h"

#include <QApplication>

int main(int argc, char** argv) {
    quiral::db::fixaFusoHorarioLocal();
    QApplication application(argc, argv);
    quiral::QtMessageBoxes boxes;
    quiral::QtModalRunner modal;
    quiral::SystemClock clock;
    const auto environment = QProcessEnvironment::systemEnvironment();
    const auto location = quiral::ProgramLocation::from(QApplication::applicationFilePath(), environment);
    const auto registry = location.hasOwnHome()
                              ? quiral::UserRegistry::inFile(location.localFile("Brintelco.ini"))
                              : quiral::UserRegistry::native();
    quiral::AppContext context{{boxes, modal, clock}, location, registry, environment};

    quiral::Programa programa(context);
    if (!programa.inicia(application.arguments()))
        return 1;
    return application.exec();
}
