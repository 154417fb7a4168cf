#pragma once

#include <QString>
#include <optional>

struct sqlite3;

namespace quiral::suitedb {

// Each family of the suite's functions registers itself on a new connection.
void instalaFuncoesFaixa(sqlite3* banco);
void instalaFuncoesSituacao(sqlite3* banco);
void instalaFuncoesCadastro(sqlite3* banco);
void instalaFuncoesFormato(sqlite3* banco);
void instalaSplitChar(sqlite3* banco);

// The text of a registration status (PF.flSitPF, Veiculo.flSitVeic); empty for an unknown code.
std::optional<QString> textoSituacaoCadastral(qint64 codigo);

} // namespace quiral::suitedb
