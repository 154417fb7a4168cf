#pragma once

#include <QString>
#include <optional>

namespace quiral {

class AmbienteSql;
class DadosUsuario;
namespace db {
class Query;
}

// The operator's row as the login reads it from OP.
struct OperadorLogin {
    QString cdOp;
    QString dsNomeAcesso;
    QString dsNomeOp;
    QString dsSenha;
    QString flAtivo;
    QString flAdministrador;
    QString dsEmail;
    QString cdSetor;
    QString dtUltimoAcesso;
};

// The operator of that access name, the name bound as a value; an empty code when there is none.
// Nothing when the statement failed (the routine has said why).
std::optional<OperadorLogin> leOperadorLogin(AmbienteSql& ambiente, db::Query& query,
                                             const QString& nomeAcesso);
// The same, among active operators only, as the password change reads it.
std::optional<OperadorLogin> leOperadorAtivo(AmbienteSql& ambiente, db::Query& query,
                                             const QString& nomeAcesso);

// The stored password compared in upper case, as the password box types it.
bool senhaConfere(const OperadorLogin& operador, const QString& senhaDigitada);

// Why a login is refused, in the order the checks run; nothing when it may go on.
enum class RecusaLogin { UsuarioNaoLocalizado, SenhaInvalida, UsuarioInativo };
std::optional<RecusaLogin> recusaLogin(const OperadorLogin& operador, const QString& senhaDigitada);
QString textoRecusa(RecusaLogin recusa);

// The logged-in operator's session values, with the chosen domain's code and client flag.
void gravaSessaoOperador(DadosUsuario& sessao, const OperadorLogin& operador, const QString& cdDominio,
                         const QString& flBaseCliente);

} // namespace quiral
