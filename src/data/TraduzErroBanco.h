#pragma once

#include <QString>

#include <optional>

namespace quiral {

class MessageBoxes;

// What the operator is told about a database error: a fixed explanation when the text is
// recognised, the text itself when not, nothing for end-of-table notices.
std::optional<QString> explicacaoErroBanco(const QString& erro);

// Shows that explanation in the "Informação do Banco de Dados" box.
void TraduzErroBanco(const QString& erro, MessageBoxes& caixas);

} // namespace quiral
