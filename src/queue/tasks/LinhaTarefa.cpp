#include "queue/tasks/LinhaTarefa.h"

#include "db/Query.h"
#include "queue/tree/FormatosPainel.h"

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace quiral {

namespace {

// Whom an item kind is about, which decides the row's caption and cdAlvo.
enum class AlvoTarefa { Pessoa, DonoOuPessoa, Veiculo };

// The texts are literals: every row copies one, and copies of a literal share it without counting.
struct TipoDeTarefa {
    AlvoTarefa alvo;
    QString texto;
    int imagem;
};

const TipoDeTarefa tiposDeTarefa[] = {
    {AlvoTarefa::Pessoa, u"Referências pessoais"_s, 16},
    {AlvoTarefa::DonoOuPessoa, u"Referências comerciais"_s, 17},
    {AlvoTarefa::DonoOuPessoa, u"Antecedentes"_s, 18},
    {AlvoTarefa::Veiculo, u"Licenciamento"_s, 22},
    {AlvoTarefa::Veiculo, u"Proprietário"_s, 21},
    {AlvoTarefa::Pessoa, u"CNH"_s, 20},
    {AlvoTarefa::DonoOuPessoa, u"Receita Federal"_s, 17},
};

const TipoDeTarefa& tipoDaTarefa(int tipo) {
    static const TipoDeTarefa desconhecido{AlvoTarefa::Pessoa, QString(), -1};
    if (tipo >= 0 && tipo < static_cast<int>(std::size(tiposDeTarefa)))
        return tiposDeTarefa[tipo];
    return desconhecido;
}

} // namespace

QString textoTipoTarefa(int tipo) {
    return tipoDaTarefa(tipo).texto;
}

LeitorTarefas::LeitorTarefas(const db::Query& tarefas) : tarefas_(tarefas) {
    static const std::array<QString, totalColunas> nomes{
        u"cdTarefa"_s,  u"cdPesq"_s,       u"tppesq"_s,     u"cdsolpesq"_s, u"CdPropVeic"_s,
        u"NrPlaca"_s,   u"CdVeic"_s,       u"DsPropVeic"_s, u"DsPFJ"_s,     u"CdPFJ"_s,
        u"dhsolpesq"_s, u"dsNomeTransp"_s, u"dsFaixaHora"_s};
    for (size_t i = 0; i < totalColunas; ++i)
        colunas_[i] = tarefas.result().columnIndex(nomes[i]);
}

db::Field LeitorTarefas::campo(Coluna coluna) const {
    return tarefas_.field(colunas_[coluna]);
}

LinhaTarefa LeitorTarefas::le() const {
    const auto inteiro = [this](Coluna coluna) { return static_cast<int>(campo(coluna).asInteger()); };
    LinhaTarefa linha;
    TDadosTarefa& dados = linha.dados;
    dados.cdTarefa = inteiro(cCdTarefa);
    dados.cdPesq = inteiro(cCdPesq);
    dados.TpPesq = inteiro(cTpPesq);
    dados.cdSolPesq = inteiro(cCdSolPesq);
    const TipoDeTarefa& tipo = tipoDaTarefa(dados.TpPesq);
    const bool temDono = inteiro(cCdPropVeic) != 0;
    QString& caption = linha.textos[colPesquisa];
    if (tipo.alvo == AlvoTarefa::Veiculo) {
        caption = campo(cNrPlaca).asString();
        dados.cdAlvo = inteiro(cCdVeic);
    } else if (tipo.alvo == AlvoTarefa::DonoOuPessoa && temDono) {
        caption = campo(cDsPropVeic).asString() + " [" + campo(cNrPlaca).asString() + "]";
        dados.cdAlvo = inteiro(cCdPropVeic);
    } else {
        caption = campo(cDsPFJ).asString();
        dados.cdAlvo = inteiro(cCdPFJ);
    }
    linha.textos[colSolicitacao] = formataCodigoSolicitacao(campo(cCdSolPesq).asInteger());
    linha.textos[colDataSolicitacao] = formataDataHora(campo(cDhSolPesq).asDateTime());
    linha.textos[colTipoPesquisa] = tipo.texto;
    linha.textos[colTransportadora] = campo(cDsNomeTransp).asString();
    linha.textos[colFaixaHorario] = campo(cDsFaixaHora).asString();
    linha.imagem = tipo.imagem;
    return linha;
}

} // namespace quiral
