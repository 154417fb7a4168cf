/*
 * Sets up the process, builds the platform services, gathers them into one context and runs the
 * entry sequence before the event loop. The handler is installed before inicia, so an exception
 * escaping an event handler during start-up, such as in the login dialog, already reaches
 * aeGeralException. A failed start-up ends with status 1 without entering the loop.
 */
#include "app/AplicacaoQuiral.h"
#include "app/Programa.h"
#include "db/DataHora.h"
#include "platform/AppContext.h"
#include "platform/CoreDump.h"
#include "platform/TfrmConectando.h"
#include "platform/TraducoesQt.h"

int main(int argc, char** argv) {
    quiral::desligaCoreDump();
    quiral::db::fixaFusoHorarioLocal();
    // Must exist before applicationDirPath and applicationFilePath are called below, since Qt
    // answers those from the application object.
    quiral::AplicacaoQuiral application(argc, argv);
    quiral::instalaTraducoesQt(application);
    const auto environment = QProcessEnvironment::systemEnvironment();
    quiral::QtMessageBoxes boxes;
    quiral::QtModalRunner modal;
    quiral::SystemClock clock;
    quiral::AreaTransferenciaSistema clipboard;
    quiral::QtProcessStarter processes;
    quiral::XdgMailHandOff mail(processes, environment);
    quiral::LocalSocketSiblingLink siblings(processes, QApplication::applicationDirPath());
    quiral::JanelaAvisoConexao conectando;
    const auto location = quiral::ProgramLocation::from(QApplication::applicationFilePath(), environment);
    // A program with a home of its own keeps its settings in Brintelco.ini in its folder;
    // otherwise the platform's native registry is used.
    const auto registry = location.hasOwnHome()
                              ? quiral::UserRegistry::inFile(location.localFile("Brintelco.ini"))
                              : quiral::UserRegistry::native();
    quiral::AppContext context{{boxes, modal, clock, clipboard, processes, mail, siblings, conectando},
                               location,
                               registry,
                               environment};

    quiral::Programa programa(context);
    application.defineTratador([&programa](const std::exception& erro) { programa.aeGeralException(erro); });
    if (!programa.inicia(application.arguments()))
        return 1;
    return application.exec();
}
