/*
 * Reads an operator's OP row by access name and decides whether that operator may log in. The
 * statement runs through SelectSQL, and a failure gives no value; a read that finds no row gives
 * an operator with an empty code. recusaLogin then checks in turn for a missing operator, the
 * password and the active flag, and gravaSessaoOperador copies the accepted row into the session
 * values.
 */
#include "VerificacaoLogin.h"

#include "data/RotinasSql.h"
#include "db/Query.h"
#include "session/DadosUsuario.h"

namespace quiral {

static OperadorLogin operadorDa(const db::Query& query) {
    // No row gives an operator with every field empty; recusaLogin reads the empty code as not
    // found.
    if (query.isEmpty())
        return {};
    const auto texto = [&](const char* coluna) { return query.field(coluna).asString(); };
    // The values follow the declaration order of OperadorLogin's fields, so both must change
    // together.
    return {texto("CDOP"),    texto("DSNOMEACESSO"), texto("dsnomeop"),
            texto("DSSENHA"), texto("FLATIVO"),      texto("FLADMINISTRADOR"),
            texto("DSEMAIL"), texto("CDSETOR"),      texto("DTULTIMOACESSO")};
}

static std::optional<OperadorLogin> le(AmbienteSql& ambiente, db::Query& query, const QString& texto,
                                       const QString& nomeAcesso) {
    query.setText(texto);
    // The access name is bound as a parameter before the statement runs.
    query.setParam("DSNOMEACESSO", nomeAcesso);
    if (!SelectSQL(ambiente, query, texto))
        return std::nullopt;
    // Only the first row is read.
    query.first();
    return operadorDa(query);
}

std::optional<OperadorLogin> leOperadorLogin(AmbienteSql& ambiente, db::Query& query,
                                             const QString& nomeAcesso) {
    // Inactive operators are read too, so the login can tell them apart and refuse them as
    // inactive.
    return le(ambiente, query, "SELECT * FROM OP (NOLOCK) WHERE DSNOMEACESSO = :DSNOMEACESSO  ", nomeAcesso);
}

std::optional<OperadorLogin> leOperadorAtivo(AmbienteSql& ambiente, db::Query& query,
                                             const QString& nomeAcesso) {
    return le(ambiente, query, "SELECT * FROM OP WHERE DSNOMEACESSO = :DSNOMEACESSO AND  FLATIVO=1",
              nomeAcesso);
}

bool senhaConfere(const OperadorLogin& operador, const QString& senhaDigitada) {
    // Only the stored value is upper-cased: stored "abc1@" matches typed "ABC1@", typed "abc1@"
    // does not.
    return senhaDigitada == operador.dsSenha.toUpper();
}

std::optional<RecusaLogin> recusaLogin(const OperadorLogin& operador, const QString& senhaDigitada) {
    if (operador.cdOp.isEmpty())
        return RecusaLogin::UsuarioNaoLocalizado;
    if (!senhaConfere(operador, senhaDigitada))
        return RecusaLogin::SenhaInvalida;
    // Only the exact text "0" counts as inactive; any other value passes.
    if (operador.flAtivo == "0")
        return RecusaLogin::UsuarioInativo;
    return std::nullopt;
}

QString textoRecusa(RecusaLogin recusa) {
    switch (recusa) {
    case RecusaLogin::UsuarioNaoLocalizado:
        return "Usuário não localizado!";
    case RecusaLogin::SenhaInvalida:
        return "Senha inválida!";
    case RecusaLogin::UsuarioInativo:
        return "Usuário Inativo! Contate seu Supervisor.";
    }
    // Reached only for a value outside the enum; gives an empty text.
    return {};
}

void gravaSessaoOperador(DadosUsuario& sessao, const OperadorLogin& operador, const QString& cdDominio,
                         const QString& flBaseCliente) {
    sessao.setValue("CODUSR", operador.cdOp);
    sessao.setValue("NOMEUSR", operador.dsNomeAcesso);
    sessao.setValue("NOMEOP", operador.dsNomeOp);
    sessao.setValue("DSSENHAUSR", operador.dsSenha);
    sessao.setValue("FLADMINISTRADOR", operador.flAdministrador);
    sessao.setValue("DSEMAIL", operador.dsEmail);
    sessao.setValue("CDSETOR", operador.cdSetor);
    sessao.setValue("DTULTIMOACESSO", operador.dtUltimoAcesso);
    sessao.setValue("CDDOMINIO", cdDominio);
    sessao.setValue("FLBASECLIENTE", flBaseCliente);
}

} // namespace quiral
