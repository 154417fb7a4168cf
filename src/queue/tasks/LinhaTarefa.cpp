/*
 * Turns the current record of the task statement into a list row. The constructor looks up each
 * column's position by name once. le then reads the fields through those positions, choosing the
 * caption and target code by whom the item kind is about. le reads only the record the query is
 * positioned on, so the caller moves the query between calls.
 */
#include "queue/tasks/LinhaTarefa.h"

#include "db/Query.h"
#include "queue/tree/FormatosPainel.h"
#include "session/TiposPesquisa.h"

using namespace Qt::Literals::StringLiterals;

namespace quiral {

namespace {

// The picture of each item kind's rows, in the order of the kinds.
constexpr std::array<int, totalTiposPesquisa> imagensTarefa{16, 17, 18, 22, 21, 20, 17};

} // namespace

LeitorTarefas::LeitorTarefas(const db::Query& tarefas) : tarefas_(tarefas) {
    // The names follow the order of the Coluna enum, because colunas_[i] holds the position of
    // nomes[i]; a new column must be added to both in the same place.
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
    // Whom the kind is about decides the row's caption and cdAlvo; an unknown kind reads as a person.
    const LinhaTipoPesquisa* tipo = procuraTipoPesquisa(dados.TpPesq);
    const Sujeito sujeito = tipo ? tipo->sujeito : Sujeito::Pessoa;
    // A nonzero owner code means the vehicle has an owner. Only PessoaOuDono kinds look at it.
    const bool temDono = inteiro(cCdPropVeic) != 0;
    QString& caption = linha.textos[colPesquisa];
    if (sujeito == Sujeito::Veiculo) {
        caption = campo(cNrPlaca).asString();
        dados.cdAlvo = inteiro(cCdVeic);
    } else if (sujeito == Sujeito::PessoaOuDono && temDono) {
        // For example, owner text "Owner" and plate "AAA0000" give the caption "Owner [AAA0000]",
        // and cdAlvo becomes the owner's code instead of the person's.
        caption = campo(cDsPropVeic).asString() + " [" + campo(cNrPlaca).asString() + "]";
        dados.cdAlvo = inteiro(cCdPropVeic);
    } else {
        caption = campo(cDsPFJ).asString();
        dados.cdAlvo = inteiro(cCdPFJ);
    }
    linha.textos[colSolicitacao] = formataCodigoSolicitacao(campo(cCdSolPesq).asInteger());
    linha.textos[colDataSolicitacao] = formataDataHora(campo(cDhSolPesq).asDateTime());
    // A kind missing from the table leaves the kind column empty and the image at -1, which means
    // none.
    if (tipo) {
        linha.textos[colTipoPesquisa] = tipo->textoTarefa;
        // The image is indexed by the kind's position in the kind table, so imagensTarefa must
        // stay in the same order as that table.
        linha.imagem = imagensTarefa[size_t(tipo->codigo())];
    }
    linha.textos[colTransportadora] = campo(cDsNomeTransp).asString();
    linha.textos[colFaixaHorario] = campo(cDsFaixaHora).asString();
    return linha;
}

} // namespace quiral
