#pragma once

class QCoreApplication;

namespace quiral {

// Qt's own Brazilian Portuguese texts, so standard buttons and dialogs read "Sim", "Não",
// "Cancelar". False when the translations are not installed (the texts stay in English).
bool instalaTraducoesQt(QCoreApplication& aplicacao);

} // namespace quiral
