/*
 * Catches a standard exception that escapes event delivery and hands it to the installed handler;
 * with no handler it rethrows.
 */
#include "AplicacaoQuiral.h"

namespace quiral {

AplicacaoQuiral::AplicacaoQuiral(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoQuiral::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& erro) {
        if (!tratador_)
            throw;
        tratador_(erro);
        return false;
    }
}

} // namespace quiral
