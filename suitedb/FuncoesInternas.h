#pragma once

#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

namespace quiral::suitedb {

class RecursosConexao;

// Each family of the suite's functions registers itself on a new connection; those that read
// tables share the connection's prepared statements.
void instalaFuncoesFaixa(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos);
void instalaFuncoesSituacao(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos);
void instalaFuncoesCadastro(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos);
void instalaFuncoesFormato(sqlite3* banco);
void instalaSplitChar(sqlite3* banco);

// The text of a registration status (PF.flSitPF, Veiculo.flSitVeic); empty for an unknown code.
std::optional<QString> textoSituacaoCadastral(qint64 codigo);

} // namespace quiral::suitedb
