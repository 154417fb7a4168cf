/*
 * Reads an item's request to find its person, vehicle owner and vehicle codes. These codes are
 * then turned into the code an item kind refers to or into the registration module's command. Any
 * code the request lacks stays 0, and the choice rules treat 0 as absent.
 */
#include "session/SujeitoPesquisa.h"

#include "db/Query.h"

namespace quiral {

namespace {

// Joins the item to its request through their shared request code.
const QString sqlSujeitoPesquisa =
    "SELECT sp.CdPFJ, sp.CdPropVeic, sp.CdVeic FROM Pesquisa p (NOLOCK), "
    "SolicitacaoPesquisa sp (NOLOCK) WHERE p.CdPesq = :CdPesq AND sp.CdSolPesq = "
    "p.CdSolPesq";

// Code 42 gives "pf(42)".
QString macroPessoa(int codigo) {
    return "pf(" + QString::number(codigo) + ")";
}

QString macroVeiculo(int codigo) {
    return "veic(" + QString::number(codigo) + ")";
}

} // namespace

// PessoaOuDono leaves the switch and falls back to the person, or the owner when there is no
// person.
int SujeitoPesquisa::codigo(Sujeito sujeito) const {
    switch (sujeito) {
    case Sujeito::Pessoa:
        return cdPfj;
    case Sujeito::Veiculo:
        return cdVeic;
    case Sujeito::PessoaOuDono:
        break;
    }
    return pessoaOuDono();
}

QString SujeitoPesquisa::macroCadastro(RegraCadastro regra) const {
    switch (regra) {
    case RegraCadastro::Pessoa:
        return macroPessoa(cdPfj);
    case RegraCadastro::DonoOuPessoa:
        // Prefers the owner: owner 7 and person 3 give "pf(7)"; owner 0 and person 3 give "pf(3)".
        return macroPessoa(cdPropVeic ? cdPropVeic : cdPfj);
    case RegraCadastro::Veiculo:
        return macroVeiculo(cdVeic);
    case RegraCadastro::VeiculoQuandoHaDono:
        // A request with an owner opens its vehicle. One without an owner opens its person.
        return cdPropVeic ? macroVeiculo(cdVeic) : macroPessoa(cdPfj);
    case RegraCadastro::PessoaOuDono:
        break;
    }
    return macroPessoa(pessoaOuDono());
}

SujeitoPesquisa leSujeito(db::Connection& conexao, int cdPesq) {
    db::Query item(conexao);
    item.setText(sqlSujeitoPesquisa);
    item.setParam("CdPesq", cdPesq);
    item.open();
    // A missing item gives all three codes as 0.
    if (item.isEmpty())
        return {};
    return {int(item.field("CdPFJ").asInteger()), int(item.field("CdPropVeic").asInteger()),
            int(item.field("CdVeic").asInteger())};
}

} // namespace quiral
