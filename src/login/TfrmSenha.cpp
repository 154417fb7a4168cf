/*
 * Builds and runs the password change dialog for one operator code. Salva checks the typing (both
 * boxes filled, equal, meeting ValidaSenha), asks for confirmation, refuses a password found among
 * the operator's earlier ones, then writes it and closes accepted only when it was stored. Each
 * check stops at its first failure with a box and focus on the box to retype, and the same
 * QueryAux_ serves both the history read and the write.
 */
#include "TfrmSenha.h"

#include "SenhasOperador.h"
#include "data/TraduzErroBanco.h"
#include "db/Query.h"
#include "widgets/CaixasSenha.h"
#include "widgets/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiral {

namespace {

// Maximum length of both password boxes; the rule text asks for at least 6 characters.
constexpr int tamanhoSenha = 10;
const QString semOperador = "A senha não foi alterada: operador não encontrado.";
const QString textoRegra =
    "Sua senha deve ter no mínimo 6 caracteres, contendo ao menos 1 letra, 1 número e 1 "
    "caractere especial (ex: @, #, $, %, *). Não é permitido espaço em branco.";

QLineEdit* criaCaixaSenha(const QString& nome, const QString& rotulo, QStyle& estilo, QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setAccessibleName(rotulo);
    caixa->setStyle(&estilo);
    caixa->setEchoMode(QLineEdit::Password);
    caixa->setMaxLength(tamanhoSenha);
    caixa->setValidator(new ValidadorMaiusculas(caixa));
    return caixa;
}

QLineEdit* criaCaixaUsuario(const QString& nomeAcesso, QWidget* pai) {
    // The access name is shown read-only, so the change always applies to the code given to the
    // constructor.
    QLineEdit* caixa = criaCaixaSomenteLeitura("dfUsuario", pai);
    caixa->setText(nomeAcesso);
    caixa->setAccessibleName("Usuário");
    return caixa;
}

QLabel* criaLegenda(const QString& nome, const QString& texto, QWidget& caixa) {
    // The legend shares the box's parent and is its buddy, so the legend's mnemonic moves focus to
    // the box.
    QLabel* legenda = criaRotulo(nome, texto, caixa.parentWidget());
    legenda->setBuddy(&caixa);
    return legenda;
}

} // namespace

TfrmSenha::TfrmSenha(AmbienteSql& ambiente, db::Connection& db, MessageBoxes& caixas, int cdOp,
                     const QString& nomeAcesso, QWidget* parent)
    : TfrmBase(caixas, parent), ambiente_(ambiente), cdOp_(cdOp),
      QueryAux_(new db::Query(db, this, "QueryAux")) {
    setObjectName("frmSenha");
    setWindowTitle("Alteração de Senha");
    // A title bar without close, minimise or maximise buttons; Retorna and Esc are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QPushButton* pbOk = criaBotao("pbOk", "&Salva", &conteudo());
    QPushButton* pbRetorna = criaBotao("pbRetorna", "&Retorna", &conteudo());
    pbOk->setDefault(true);
    connect(pbOk, &QPushButton::clicked, this, &TfrmSenha::pbOkClick);
    // Retorna rejects without writing anything.
    connect(pbRetorna, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(&conteudo());
    layout->addWidget(criaTitulo("lblTitulo", "Alteração de Senha", Qt::darkBlue, &conteudo()), 0,
                      Qt::AlignHCenter);
    layout->addWidget(criaCampos(nomeAcesso));
    layout->addLayout(criaLinhaBotoes({pbOk, pbRetorna}));
    // Focus starts on the new password box.
    dfSenha_->setFocus();
}

QWidget* TfrmSenha::criaCampos(const QString& nomeAcesso) {
    auto* campos = new QWidget(&conteudo());
    campos->setObjectName("pnlCampos");
    // Parented to the window after the boxes, so it outlives them.
    auto* estilo = new EcoSenha('*');
    // Both password boxes share this one style object.
    estilo->setParent(this);
    QLineEdit* dfUsuario = criaCaixaUsuario(nomeAcesso, campos);
    dfSenha_ = criaCaixaSenha("dfSenha", "Nova Senha", *estilo, campos);
    dfConfSenha_ = criaCaixaSenha("dfConfSenha", "Confirma Senha", *estilo, campos);
    auto* formulario = new QFormLayout(campos);
    formulario->addRow(criaLegenda("lblUsuario", "Usuário", *dfUsuario), dfUsuario);
    formulario->addRow(criaLegenda("lblSenha", "Nova Senha", *dfSenha_), dfSenha_);
    formulario->addRow(criaLegenda("lblConfSenha", "Confirma Senha", *dfConfSenha_), dfConfSenha_);
    return campos;
}

// A std::exception from saving is passed by its text to TraduzErroBanco; the dialog stays open.
void TfrmSenha::pbOkClick() {
    try {
        salva();
    } catch (const std::exception& erro) {
        TraduzErroBanco(QString::fromUtf8(erro.what()), caixas());
    }
}

// Order: typing checks, confirmation, history check, then the write, so no query runs for a
// refused or unconfirmed entry.
void TfrmSenha::salva() {
    if (!digitacaoAceita())
        return;
    if (PerguntaSimNao("Confirma Atualização de Senha?", "Alteração de Senha", 0) != Botao::Sim)
        return;
    const QString nova = dfSenha_->text();
    if (!senhaInedita(nova))
        return;
    // Only a stored password closes the dialog; the failure cases leave it open to try again.
    switch (GravaSenhaOperador(ambiente_, *QueryAux_, cdOp_, nova)) {
    case GravacaoSenha::Falhou:
        MensagemAviso("Não foi possível Alterar a Senha!", "Aviso");
        return;
    case GravacaoSenha::SemOperador:
        MensagemAviso(semOperador, "Aviso");
        return;
    case GravacaoSenha::Gravada:
        MensagemAviso("Senha Alterada com Sucesso!", "Aviso");
        accept();
        return;
    }
}

// A password may be checked against the last ones only once they were read: without them the
// change is refused rather than let an old password back in.
bool TfrmSenha::senhaInedita(const QString& nova) {
    const std::optional<QStringList> anteriores = LeSenhasOperador(ambiente_, *QueryAux_, cdOp_);
    if (!anteriores) {
        MensagemAviso("Não foi possível ler as senhas anteriores do operador. A senha não foi alterada.",
                      "Aviso");
        return false;
    }
    // An empty history is taken as the operator not being found.
    if (anteriores->isEmpty()) {
        MensagemAviso(semOperador, "Aviso");
        return false;
    }
    // Exact match against the earlier passwords; both boxes are cleared for a new attempt.
    if (anteriores->contains(nova)) {
        MensagemAviso("Senha já cadastrada anteriormente. Digite uma nova senha!", "Aviso");
        limpaSenhas();
        return false;
    }
    return true;
}

bool TfrmSenha::digitacaoAceita() {
    // Example: "ABC" in both boxes passes the empty and match checks, fails ValidaSenha, shows the
    // rule and clears both boxes.
    if (dfSenha_->text().isEmpty())
        return recusa(*dfSenha_, "Nova Senha", "Preenchimento obrigatório!", Icone::Erro);
    if (dfConfSenha_->text().isEmpty())
        return recusa(*dfConfSenha_, "Confirma Senha", "Preenchimento obrigatório!", Icone::Erro);
    if (dfSenha_->text() != dfConfSenha_->text())
        return recusa(*dfConfSenha_, "Aviso", "Senha confirmada incorreta!", Icone::Erro);
    if (!ValidaSenha(dfConfSenha_->text())) {
        caixas().ok("Atenção", textoRegra, Icone::Aviso);
        limpaSenhas();
        return false;
    }
    return true;
}

// Always false, so each check returns its result directly.
bool TfrmSenha::recusa(QLineEdit& caixa, const QString& titulo, const QString& texto, Icone icone) {
    caixas().ok(titulo, texto, icone);
    caixa.setFocus();
    return false;
}

void TfrmSenha::limpaSenhas() {
    dfSenha_->clear();
    dfConfSenha_->clear();
    dfSenha_->setFocus();
}

} // namespace quiral
