#include "app/AplicacaoQuiral.h"
#include "app/Programa.h"
#include "db/DataHora.h"
#include "platform/AppContext.h"
#include "platform/TraducoesQt.h"

int main(int argc, char** argv) {
    quiral::db::fixaFusoHorarioLocal();
    quiral::AplicacaoQuiral application(argc, argv);
    quiral::instalaTraducoesQt(application);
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
    application.defineTratador([&programa](const std::exception& erro) { programa.aeGeralException(erro); });
    if (!programa.inicia(application.arguments()))
        return 1;
    return application.exec();
}
