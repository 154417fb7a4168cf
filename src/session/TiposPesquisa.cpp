/*
 * Holds one fixed row per item kind and answers lookups by code. The rows sit in code order, so
 * procuraTipoPesquisa indexes the array directly by the code. tipoPesquisa throws where
 * procuraTipoPesquisa returns null, and the TipoPesquisa overload goes through the integer one.
 */
#include "session/TiposPesquisa.h"

#include <array>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace quiral {

namespace {

// The texts are literals: the queue copies them into every node and row, and copies of a literal
// share it without counting.
const std::array<LinhaTipoPesquisa, totalTiposPesquisa>& linhasTiposPesquisa() {
    using enum TipoPesquisa;
    // Built once, on the first call. The rows must stay in the enum's order and number exactly
    // totalTiposPesquisa, because lookups index by code. licenciamento and proprietario share the
    // caption "Pesquisa Detran".
    static const std::array<LinhaTipoPesquisa, totalTiposPesquisa> linhas{{
        {refPessoais, u"Pesquisa de Referências Pessoais"_s, u"Referências Pessoais"_s,
         u"Referências pessoais"_s, u"vlMaxPNRefPes"_s,
         u"As referências pessoais fornecidas são insuficientes para a aprovação desta pessoa. "_s,
         Sujeito::Pessoa, RegraCadastro::Pessoa},
        {refComerciais, u"Pesquisa de referências comerciais"_s, u"Referências Comerciais"_s,
         u"Referências comerciais"_s, u"vlMaxPNRefCom"_s,
         u"As referências comerciais fornecidas são insuficientes para a aprovação desta pessoa. "_s,
         Sujeito::PessoaOuDono, RegraCadastro::VeiculoQuandoHaDono},
        {antecedentes, u"Pesquisa de antecedentes"_s, u"Antecedentes"_s, u"Antecedentes"_s,
         u"vlMaxPNAntCrim"_s, u"Os antecedentes criminais desta pessoa impedem sua aprovação. "_s,
         Sujeito::PessoaOuDono, RegraCadastro::DonoOuPessoa},
        {licenciamento, u"Pesquisa Detran"_s, u"Licenciamento"_s, u"Licenciamento"_s, u"vlMaxPNDetran"_s,
         u"As restrições informadas impedem a aprovação do veículo. "_s, Sujeito::Veiculo,
         RegraCadastro::Veiculo},
        {proprietario, u"Pesquisa Detran"_s, u"Proprietário"_s, u"Proprietário"_s, u"vlMaxPNProprietario"_s,
         u"As restrições informadas impedem a aprovação do proprietário. "_s, Sujeito::Veiculo,
         RegraCadastro::Veiculo},
        {cnh, u"Pesquisa de CNH"_s, u"CNH"_s, u"CNH"_s, u"vlMaxPNCNH"_s,
         u"As restrições informadas impedem a aprovação da CNH. "_s, Sujeito::Pessoa, RegraCadastro::Pessoa},
        {receitaFederal, u"Pesquisa de Receita Federal"_s, u"Receita Federal"_s, u"Receita Federal"_s,
         u"vlMaxPNRF"_s, u"As restrições informadas impedem a aprovação da Receita Federal. "_s,
         Sujeito::PessoaOuDono, RegraCadastro::PessoaOuDono},
    }};
    return linhas;
}

} // namespace

std::span<const LinhaTipoPesquisa> tiposPesquisa() {
    // The span views the static array, so it stays valid for the whole run of the program.
    return linhasTiposPesquisa();
}

const LinhaTipoPesquisa* procuraTipoPesquisa(int tpPesq) {
    // Codes outside 0..6, such as 7 or -1, give null; the cast to size_t happens only after this
    // check.
    if (tpPesq < 0 || tpPesq >= totalTiposPesquisa)
        return nullptr;
    return &linhasTiposPesquisa()[size_t(tpPesq)];
}

const LinhaTipoPesquisa& tipoPesquisa(int tpPesq) {
    if (const LinhaTipoPesquisa* linha = procuraTipoPesquisa(tpPesq))
        return *linha;
    // The message carries the offending code, for example "tipo de pesquisa desconhecido: 9".
    throw std::invalid_argument("tipo de pesquisa desconhecido: " + std::to_string(tpPesq));
}

const LinhaTipoPesquisa& tipoPesquisa(TipoPesquisa tipo) {
    return tipoPesquisa(static_cast<int>(tipo));
}

bool ehTipo(int tpPesq, TipoPesquisa tipo) {
    // A plain integer comparison, so a code that no kind has simply matches nothing, without
    // throwing.
    return tpPesq == static_cast<int>(tipo);
}

} // namespace quiral
