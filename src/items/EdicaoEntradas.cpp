/*
 * Sits between a db::DataSet and the operator, hooking its beforeScroll and beforePost. Moving off
 * a pending entry asks to save it (pergunta, responde) or saves it outright (grava); posting first
 * checks required columns, the validation hook and the new key, then stamps insert values, times
 * and operator. Detail editors added with acrescentaDetalhe count as pending and are asked after
 * the list. perguntando_ is set while asking or saving, so scrolls those steps cause are not asked
 * about again.
 */
#include "items/EdicaoEntradas.h"

#include "data/BuscaId.h"
#include "data/TraduzErroBanco.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "platform/Clock.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace quiral {

namespace {

bool emBranco(const QVariant& valor) {
    // Null or spaces-only text is blank; a number 0 is not.
    return valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

} // namespace

EdicaoEntradas::EdicaoEntradas(db::DataSet& dados, Servicos servicos, RegrasEdicao regras, QObject* parent)
    : QObject(parent), dados_(dados), servicos_(std::move(servicos)), regras_(std::move(regras)) {
    if (!regras_.tabela.isEmpty())
        dados_.setUpdateTable(regras_.tabela, regras_.colunasChave);
    if (regras_.chave.origem == ChaveNova::Origem::Identidade)
        dados_.setIdentityColumn(regras_.chave.coluna);
    if (!regras_.somenteLeitura.isEmpty())
        dados_.setReadOnlyColumns(regras_.somenteLeitura);
    connect(&dados_, &db::DataSet::beforeScroll, this, &EdicaoEntradas::antesDeRolar);
    connect(&dados_, &db::DataSet::beforePost, this, &EdicaoEntradas::antesDeGravar);
}

void EdicaoEntradas::aoInserir(const QString& coluna, const QVariant& valor) {
    // A column set twice keeps its first place and its last value.
    for (auto& [nome, atual] : aoInserir_)
        if (nome == coluna) {
            atual = valor;
            return;
        }
    aoInserir_.emplace_back(coluna, valor);
}

void EdicaoEntradas::acrescentaDetalhe(EdicaoEntradas& detalhe) {
    // Not owned: the detail must live as long as this editor.
    detalhes_.push_back(&detalhe);
}

bool EdicaoEntradas::editando() const {
    return dados_.state() == db::DataSet::State::Edit || dados_.state() == db::DataSet::State::Insert;
}

bool EdicaoEntradas::propriaPendente() const {
    // An insert counts even untouched; an edit only once something changed.
    return dados_.state() == db::DataSet::State::Insert ||
           (dados_.state() == db::DataSet::State::Edit && dados_.isModified());
}

bool EdicaoEntradas::pendente() const {
    if (propriaPendente())
        return true;
    for (const EdicaoEntradas* detalhe : detalhes_)
        if (detalhe->pendente())
            return true;
    return false;
}

// The list first, then its details; a stop anywhere leaves what is still pending untouched and
// reads nothing again, so the operator goes back to what was being typed.
bool EdicaoEntradas::pergunta(bool fechando) {
    // Set for this call and restored on every return, so scrolls caused by saving or cancelling
    // skip antesDeRolar.
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    std::vector<EdicaoEntradas*> listas{this};
    listas.insert(listas.end(), detalhes_.begin(), detalhes_.end());
    bool segue = true;
    bool gravou = false;
    for (EdicaoEntradas* lista : listas) {
        if (!lista->propriaPendente())
            continue;
        const Resposta resposta = lista->responde(fechando);
        if (resposta == Resposta::Parou)
            return false;
        segue = segue && resposta != Resposta::Manteve;
        // With the list saved and a detail kept, respondida(true) is sent and false returned, so
        // the move is still refused.
        gravou = gravou || resposta == Resposta::Gravou;
    }
    emit respondida(gravou);
    return segue;
}

EdicaoEntradas::Resposta EdicaoEntradas::responde(bool fechando) {
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    const Botao resposta = servicos_.caixas.show({"Confirmação", "Salvar as alterações para o registro?",
                                                  Icone::Pergunta, regras_.botoes, Botao::Sim});
    if (resposta == Botao::Sim)
        return grava() ? Resposta::Gravou : Resposta::Parou;
    // Any answer other than Sim or Não stops.
    if (resposta != Botao::Nao)
        return Resposta::Parou;
    // Não keeps the edits and refuses the move, unless naoSegue is set or the window is closing,
    // when they are dropped.
    if (!regras_.naoSegue && !fechando)
        return Resposta::Manteve;
    dados_.cancel();
    return Resposta::Descartou;
}

bool EdicaoEntradas::grava() {
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    // Read before saving, since the state leaves Insert once stored.
    const bool inserida = dados_.state() == db::DataSet::State::Insert;
    try {
        if (!(gravacao_ ? gravacao_() : posta()))
            return false;
        // Stored another way: what the entry held is in the database now.
        if (editando())
            dados_.cancel();
        emit gravada(inserida);
        return true;
    } catch (const db::DbError& erro) {
        // Database errors are shown through TraduzErroBanco and count as a failed save; other
        // exceptions pass on.
        TraduzErroBanco(erro.text(), servicos_.caixas);
        return false;
    }
}

bool EdicaoEntradas::posta() {
    return !editando() || dados_.post();
}

// An edit that changed nothing is let go; a changed one is asked about, or stored where the list
// moves without asking.
void EdicaoEntradas::antesDeRolar(bool& recusa) {
    if (perguntando_)
        return;
    // Insert is always pending, so this cancel only drops an edit that changed nothing.
    if (!pendente()) {
        if (editando())
            dados_.cancel();
        return;
    }
    // Setting recusa keeps the data set on the current entry.
    recusa = regras_.perguntaAoMover ? !pergunta() : !grava();
}

void EdicaoEntradas::antesDeGravar(bool& recusa) {
    const bool insercao = dados_.state() == db::DataSet::State::Insert;
    // The first failure stops: required columns, then the validation hook, then on insert the new
    // key; recusada tells listeners.
    if (!exigidosPreenchidos() || (validacao_ && !validacao_()) || (insercao && !poeChave())) {
        recusa = true;
        emit recusada();
        return;
    }
    // One reading of the clock, so every stamped column gets the same instant.
    const QDateTime agora = servicos_.relogio.now();
    if (insercao) {
        for (const auto& [coluna, valor] : aoInserir_)
            dados_.setValue(coluna, valor);
    }
    for (const QString& coluna : insercao ? regras_.agoraAoInserir : regras_.agoraAoAlterar)
        dados_.setValue(coluna, agora);
    if (!regras_.colunaAlteracao.isEmpty())
        dados_.setValue(regras_.colunaAlteracao, agora);
    if (!regras_.colunaOperador.isEmpty())
        dados_.setValue(regras_.colunaOperador, servicos_.operador);
    // Runs last, so it sees and can overwrite the stamped values.
    if (carimbo_)
        carimbo_();
}

bool EdicaoEntradas::exigidosPreenchidos() {
    const bool insercao = dados_.state() == db::DataSet::State::Insert;
    for (const CampoExigido& campo : regras_.exigidos)
        if ((insercao || !campo.soAoInserir) && emBranco(dados_.value(campo.coluna))) {
            avisa(campo.mensagem);
            return false;
        }
    return true;
}

// Taken only once the entry passed its checks, so a refused entry spends no code.
bool EdicaoEntradas::poeChave() {
    const ChaveNova& chave = regras_.chave;
    QVariant valor;
    if (chave.origem == ChaveNova::Origem::Contador) {
        try {
            valor = servicos_.contador(chave.contador);
        } catch (const SemCodigo& erro) {
            servicos_.caixas.ok("Erro!", QString::fromUtf8(erro.what()), Icone::Erro);
            return false;
        }
    } else if (chave.origem == ChaveNova::Origem::Calculada) {
        valor = chaveCalculada_();
    } else {
        return true;
    }
    dados_.setValue(chave.coluna, valor);
    return true;
}

void EdicaoEntradas::avisa(const QString& texto) const {
    servicos_.caixas.ok(QGuiApplication::applicationDisplayName(), texto, Icone::Nenhum);
}

} // namespace quiral
