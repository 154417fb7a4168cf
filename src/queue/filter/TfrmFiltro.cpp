/*
 * The filter dialog. It builds six groups in a grid (status, bands, other filters, kinds, clients
 * and profile groups) with Filtrar and Cancelar below them. It wires the checkboxes so each
 * group's master box follows its items, and it reads the chosen state back as CriteriosFiltro. The
 * express band boxes come from FaixasPesquisa while the dialog is built, so their number depends
 * on the database. preparaExibicao sets the families and statuses before showing, and criterios
 * reads everything after accept. Accept happens only when some kind is checked. The client and
 * group lists stay empty and disabled until their Carregar button fills them.
 */
#include "queue/filter/TfrmFiltro.h"

#include "data/RotinasSql.h"
#include "db/Query.h"
#include "platform/MessageBoxes.h"
#include "queue/filter/CaixasFaixasExpressas.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/CheckListCombo.h"
#include "widgets/Controles.h"
#include "widgets/GrupoOpcoes.h"
#include "widgets/Hint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QValidator>
#include <algorithm>

namespace quiral {

namespace {

// Boxes follow this order by cdfaixa, and so do the slots of CriteriosFiltro::faixasExpressas.
const QString sqlFaixas = "select cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa from "
                          "FaixasPesquisa (NOLOCK)order by cdfaixa ";
// Only active clients, sorted by name; DSNOME and CDCLI feed the combo.
const QString sqlClientes =
    "select cli.cdcli, c.nrcgccpf, c.dsnome, cli.cdOpGerConta from cadastropfj c inner "
    "join cliente cli on c.cdpfj = cli.cdcli where cli.flSituacao = 1 order by c.dsnome ";
// Only active groups of type 1, sorted by description.
const QString sqlGrupos =
    "Select cdGrupoPAS, dsGrupoPAS from GrupoPAS (NOLOCK) where flSituacao=1 and cdTpGrupo "
    "= 1  order by dsGrupoPAS";
// Fixed height of the express band area; the usable height for stacking is derived from it.
constexpr int alturaFaixasExpressas = 110;

// Letters only, upper-cased as they are typed.
class ValidadorLetras : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place. Empty text passes all_of and is Acceptable; any non-letter
    // makes the text Invalid, so the edit rejects it.
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return std::ranges::all_of(texto, [](QChar c) { return c.isLetter(); }) ? Acceptable : Invalid;
    }
};

QCheckBox* criaCaixa(const QString& nome, const QString& texto, bool marcada, QWidget* pai) {
    auto* caixa = new QCheckBox(texto, pai);
    caixa->setObjectName(nome);
    caixa->setChecked(marcada);
    return caixa;
}

// One character, 28 pixels wide, with the validator owned by the edit.
QLineEdit* criaLetra(const QString& nome, QWidget* pai) {
    auto* letra = new QLineEdit(pai);
    letra->setObjectName(nome);
    letra->setMaxLength(1);
    letra->setFixedWidth(28);
    letra->setValidator(new ValidadorLetras(letra));
    return letra;
}

// Every pointer in the array must already be set.
template <size_t N> bool algumaMarcada(const std::array<QCheckBox*, N>& caixas) {
    return std::ranges::any_of(caixas, [](const QCheckBox* c) { return c->isChecked(); });
}

} // namespace

// Groups are built before the buttons; each group wires its own boxes while it is built.
TfrmFiltro::TfrmFiltro(MessageBoxes& caixas, AmbienteSql& ambiente, db::Connection& geral,
                       TDmPesquisasNew& dm, QWidget* parent)
    : QDialog(parent), caixas_(caixas), dm_(dm) {
    setObjectName("frmFiltro");
    setWindowTitle("Filtrar pesquisas");
    auto* layout = new QGridLayout(this);
    layout->addWidget(criaGrupoSituacao(), 0, 0);
    layout->addWidget(criaGrupoFaixas(ambiente, geral), 0, 1);
    layout->addWidget(criaGrupoOutros(), 1, 0);
    layout->addWidget(criaGrupoTipos(), 1, 1);
    layout->addWidget(criaGrupoClientes(), 2, 0);
    layout->addWidget(criaGrupoGruposPAS(), 2, 1);

    btnFiltrar_ = criaBotao("btnFiltrar", "Filtrar", this);
    QPushButton* cancelar = criaBotao("btnCancelar", "Cancelar", this);
    connect(btnFiltrar_, &QPushButton::clicked, this, &TfrmFiltro::btnFiltrarClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFiltrar_);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes, 3, 0, 1, 2);
}

QWidget* TfrmFiltro::criaGrupoSituacao() {
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName("gbSituacao");
    auto* layout = new QVBoxLayout(grupo);
    // The status master box starts unchecked, like every status item.
    cbStSolic_ = criaCaixa("cbStSolic", "Filtrar por situação da solicitação", false, grupo);
    layout->addWidget(cbStSolic_);
    const std::array<std::pair<const char*, const char*>, 6> status{{
        {"cbStNInic", "Não iniciada"},
        {"cbStInicSConc", "Iniciada, sem conclusões"},
        {"cbStEmAndSNeg", "Em andamento, sem negativações"},
        {"cbStEmAndCNeg", "Em andamento, com negativações"},
        {"cbStTermSNeg", "Terminada, sem negativações"},
        {"cbStTermCNeg", "Terminada, com negativações"},
    }};
    // The index of cbStatus_ is the status number 0 to 5, the same index CriteriosFiltro::status
    // and preparaExibicao use.
    for (size_t s = 0; s < status.size(); ++s) {
        cbStatus_[s] = criaCaixa(status[s].first, status[s].second, false, grupo);
        layout->addWidget(cbStatus_[s]);
    }
    // Wiring runs only after all six item boxes exist, since ligaSituacao connects each of them.
    ligaSituacao();
    return grupo;
}

QWidget* TfrmFiltro::criaGrupoOutros() {
    auto* grupo = new QGroupBox(" Outros filtros ", this);
    grupo->setObjectName("gbOutrosFiltros");
    cbVeic_ = criaCaixa("cbVeic", "Exibir solicitações de veículos", true, grupo);
    cbPess_ = criaCaixa("cbPess", "Exibir solicitações de pessoas", true, grupo);
    cbAlfa_ = criaCaixa("cbAlfa", "Filtrar alfabeticamente de ", false, grupo);
    edtAlfaIni_ = criaLetra("edtAlfaIni", grupo);
    edtAlfaFim_ = criaLetra("edtAlfaFim", grupo);
    QLabel* ate = criaRotulo("lblAte", "até", grupo);
    ate->setBuddy(edtAlfaFim_);
    edtAlfaIni_->setAccessibleName(cbAlfa_->text().trimmed());
    // The option index is read as a ModoInclusao (Somente 0, Exceto 1, Indiferente 2); the default
    // is Exceto.
    rgSelPesquisaWeb_ = criaGrupoOpcoes("rgSelPesquisaWeb", "Exibir pesquisas web",
                                        {"Somente", "Exceto", "Indiferente"}, CriteriosFiltro::Exceto, grupo);
    auto* alfabetico = new QHBoxLayout;
    for (QWidget* controle : std::initializer_list<QWidget*>{cbAlfa_, edtAlfaIni_, ate, edtAlfaFim_})
        alfabetico->addWidget(controle);
    alfabetico->addStretch();
    auto* layout = new QVBoxLayout(grupo);
    layout->addWidget(cbVeic_);
    layout->addWidget(cbPess_);
    layout->addLayout(alfabetico);
    layout->addWidget(rgSelPesquisaWeb_);
    ligaOutros();
    return grupo;
}

QWidget* TfrmFiltro::criaGrupoFaixas(AmbienteSql& ambiente, db::Connection& geral) {
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName("gbFaixas");
    ChbxHora_ = criaCaixa("ChbxHora", "Filtrar por Faixa de Horário", true, grupo);
    const std::array<std::pair<const char*, const char*>, 5> normais{{
        {"chbxNovo", "Novo"},
        {"chbx30", "00:30:00"},
        {"chbx01", "01:00:00"},
        {"chbx0130", "01:30:00"},
        {"chbx02", "02:00:00"},
    }};
    auto* layout = new QGridLayout(grupo);
    layout->addWidget(ChbxHora_, 0, 0, 1, 2);
    layout->addWidget(criaRotulo("lblPesquisaNormal", "Pesquisa Normal", grupo), 1, 0);
    layout->addWidget(criaRotulo("lblPesquisaExpressa", "Pesquisa Expressa", grupo), 1, 1);
    for (size_t f = 0; f < normais.size(); ++f) {
        // Index f matches CriteriosFiltro::faixasNormais, which AplicarFiltro turns into band code
        // 21 + f.
        faixasNormais_[f] = criaCaixa(normais[f].first, normais[f].second, true, grupo);
        layout->addWidget(faixasNormais_[f], int(f) + 2, 0);
    }
    // The express area spans the five rows of the normal bands, beside them.
    layout->addWidget(criaFaixasExpressas(ambiente, geral), 2, 1, int(normais.size()), 1);
    // Wired after criaFaixasExpressas has filled faixasExpressas_, so the express boxes are
    // connected too.
    ligaFaixas();
    return grupo;
}

QWidget* TfrmFiltro::criaFaixasExpressas(AmbienteSql& ambiente, db::Connection& geral) {
    auto* area = new QScrollArea(this);
    area->setObjectName("sbFaixasExpressas");
    area->setFixedHeight(alturaFaixasExpressas);
    auto* faixas = new QWidget(area);
    db::Query query(geral, this, "qryFaixasPesquisa");
    // When the select fails, faixasExpressas_ stays empty and the area shows nothing; criterios
    // then leaves every express slot at 0.
    if (AdoSelectSQL(ambiente, query, sqlFaixas))
        faixasExpressas_ = criaCaixasFaixasExpressas(query, faixas);
    // The frame is subtracted twice and the horizontal scroll bar's extent once, so the stacked
    // columns fit without vertical scrolling. Example: frame 1 and scroll bar 17 give 110 - 2 - 17
    // = 91.
    const int util = alturaFaixasExpressas - 2 * area->frameWidth() -
                     area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // The inner widget is sized to the boxes' extent so the area can scroll sideways across the
    // columns.
    faixas->resize(empilhaCaixasFaixas(faixasExpressas_, util));
    area->setWidget(faixas);
    return area;
}

QWidget* TfrmFiltro::criaGrupoTipos() {
    auto* grupo = new QGroupBox("Filtrar por Tipo de Pesquisa", this);
    grupo->setObjectName("gbTipoPesquisa");
    const std::array<std::pair<const char*, const char*>, 6> tipos{{
        {"ckbPesqExpirados", "Expirados"},
        {"ckbPesqExpressa", "Expressa"},
        {"ckbPesqNormal", "Normal"},
        {"ckbPesqNormalVal", "Normal - Validado"},
        {"ckbPesqExpressaVal", "Expressa - Validado"},
        {"ckbPesqExpiradosVal", "Expirados - Validado"},
    }};
    auto* layout = new QGridLayout(grupo);
    for (size_t t = 0; t < tipos.size(); ++t) {
        // The order of tipos_ is fixed, because criterios reads indexes 0 to 5 as expired,
        // express, normal, normal validated, express validated and expired validated. The layout
        // puts three per column: index t goes to row t % 3, column t / 3.
        tipos_[t] = criaCaixa(tipos[t].first, tipos[t].second, true, grupo);
        layout->addWidget(tipos_[t], int(t % 3), int(t / 3));
    }
    return grupo;
}

QWidget* TfrmFiltro::criaGrupoClientes() {
    auto* grupo = new QGroupBox("Filtrar por cliente", this);
    grupo->setObjectName("gbClientes");
    cbClientes_ = new CheckListCombo(grupo);
    cbClientes_->setObjectName("cbClientes");
    cbClientes_->setAccessibleName(grupo->title());
    // Disabled until preencheCombo loads at least one client.
    cbClientes_->setEnabled(false);
    QPushButton* carrega = criaBotao("btnCarregaClientes", "Carregar", grupo);
    QPushButton* desmarca = criaBotao("btnDesmarcaClientes", "Desmarcar", grupo);
    // Only two options, so modoClientes can only be Somente or Exceto.
    rgPesqCliente_ =
        criaGrupoOpcoes("rgPesqCliente", "", {"Somente", "Exceto"}, CriteriosFiltro::Somente, grupo);
    connect(carrega, &QPushButton::clicked, this,
            [this] { preencheCombo(dm_.qryClientes(), sqlClientes, *cbClientes_, "DSNOME", "CDCLI"); });
    connect(desmarca, &QPushButton::clicked, cbClientes_, &CheckListCombo::desmarcaTodos);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbClientes_, 1);
    linha->addWidget(carrega);
    linha->addWidget(desmarca);
    auto* layout = new QVBoxLayout(grupo);
    layout->addLayout(linha);
    layout->addWidget(rgPesqCliente_);
    return grupo;
}

QWidget* TfrmFiltro::criaGrupoGruposPAS() {
    auto* grupo = new QGroupBox("Filtrar por grupo de PASs", this);
    grupo->setObjectName("gbGruposPAS");
    cbGrupoPAS_ = new CheckListCombo(grupo);
    cbGrupoPAS_->setObjectName("cbGrupoPAS");
    cbGrupoPAS_->setAccessibleName(grupo->title());
    cbGrupoPAS_->setEnabled(false);
    QPushButton* carrega = criaBotao("btnCarregaGrupos", "Carregar", grupo);
    defineHint(*carrega, "Abrir cadastro de grupos de PASs");
    btnDesmarcaGrupos_ = criaBotao("btnDesmarcaGrupos", "Desmarcar", grupo);
    defineHint(*btnDesmarcaGrupos_, "Desmarcar todos os Grupos marcados");
    rgSelGrupoPAS_ =
        criaGrupoOpcoes("rgSelGrupoPAS", "Em relação aos Grupos de PASs, considerar ",
                        {"Somente", "Exceto", "Indiferente"}, CriteriosFiltro::Indiferente, grupo);
    defineHint(*rgSelGrupoPAS_,
               "Somente: apenas as solicitações dos PASs dos grupos marcados; Exceto: todas, "
               "menos as dos PASs dos grupos marcados; Indiferente: os grupos marcados não "
               "são considerados");
    connect(carrega, &QPushButton::clicked, this, [this] {
        preencheCombo(dm_.qryGrupoPAS(), sqlGrupos, *cbGrupoPAS_, "DSGRUPOPAS", "CDGRUPOPAS");
    });
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbGrupoPAS_, 1);
    linha->addWidget(carrega);
    linha->addWidget(btnDesmarcaGrupos_);
    auto* layout = new QVBoxLayout(grupo);
    layout->addLayout(linha);
    layout->addWidget(rgSelGrupoPAS_);
    // ligaGruposPAS also runs atualizaGruposPAS at once, so Desmarcar and the mode start disabled.
    ligaGruposPAS();
    return grupo;
}

void TfrmFiltro::ligaSituacao() {
    // Unchecking the master clears every status item; checking it changes no item.
    connect(cbStSolic_, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            for (QCheckBox* caixa : cbStatus_)
                caixa->setChecked(false);
    });
    // The master then follows whether any item is checked, including during the clearing loop
    // above.
    for (QCheckBox* caixa : cbStatus_)
        connect(caixa, &QCheckBox::toggled, this,
                [this] { cbStSolic_->setChecked(algumaMarcada(cbStatus_)); });
}

void TfrmFiltro::ligaOutros() {
    // At least one family stays checked.
    connect(cbVeic_, &QCheckBox::toggled, this, [this](bool marcado) {
        // Unchecking one family while the other is unchecked rechecks the other, so vehicles off
        // with persons off turns persons back on.
        if (!marcado && !cbPess_->isChecked())
            cbPess_->setChecked(true);
    });
    connect(cbPess_, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado && !cbVeic_->isChecked())
            cbVeic_->setChecked(true);
    });
    // textEdited fires only on the user's typing, not on the clear() in cbAlfaClick, so clearing
    // the letters does not touch the checkbox here.
    for (QLineEdit* letra : {edtAlfaIni_, edtAlfaFim_})
        connect(letra, &QLineEdit::textEdited, this, [this] {
            cbAlfa_->setChecked(!edtAlfaIni_->text().isEmpty() || !edtAlfaFim_->text().isEmpty());
        });
    // clicked, unlike toggled, is not emitted by the setChecked above, so typing a letter does not
    // move the focus or clear the letters.
    connect(cbAlfa_, &QCheckBox::clicked, this, &TfrmFiltro::cbAlfaClick);
}

void TfrmFiltro::cbAlfaClick(bool marcado) {
    if (marcado) {
        edtAlfaIni_->setFocus();
        return;
    }
    // Unchecking by hand clears both letters; checking moves focus to the start letter.
    edtAlfaIni_->clear();
    edtAlfaFim_->clear();
}

void TfrmFiltro::ligaFaixas() {
    connect(ChbxHora_, &QCheckBox::clicked, this, &TfrmFiltro::ChbxHoraClick);
    // The band master follows whether any band is checked. Using clicked keeps the master's own
    // setChecked calls in ChbxHoraClick from firing this handler for every box.
    const auto faixaClick = [this] { ChbxHora_->setChecked(algumaFaixaMarcada()); };
    for (QCheckBox* caixa : faixasNormais_)
        connect(caixa, &QCheckBox::clicked, this, faixaClick);
    for (QCheckBox* caixa : faixasExpressas_)
        connect(caixa, &QCheckBox::clicked, this, faixaClick);
}

void TfrmFiltro::ChbxHoraClick(bool marcado) {
    // The master sets every normal and express band box to its state.
    for (QCheckBox* caixa : faixasNormais_)
        caixa->setChecked(marcado);
    for (QCheckBox* caixa : faixasExpressas_)
        caixa->setChecked(marcado);
}

bool TfrmFiltro::algumaFaixaMarcada() const {
    return algumaMarcada(faixasNormais_) ||
           std::ranges::any_of(faixasExpressas_, [](const QCheckBox* c) { return c->isChecked(); });
}

void TfrmFiltro::ligaGruposPAS() {
    connect(btnDesmarcaGrupos_, &QPushButton::clicked, cbGrupoPAS_, &CheckListCombo::desmarcaTodos);
    connect(cbGrupoPAS_, &CheckListCombo::marcacaoAlterada, this, &TfrmFiltro::atualizaGruposPAS);
    atualizaGruposPAS();
}

void TfrmFiltro::atualizaGruposPAS() {
    // With no group marked, Desmarcar and the mode are disabled and the mode is forced to
    // Indiferente, so gruposPAS adds no condition.
    const bool algum = cbGrupoPAS_->algumMarcado();
    btnDesmarcaGrupos_->setEnabled(algum);
    rgSelGrupoPAS_->setEnabled(algum);
    if (!algum)
        defineIndiceOpcao(*rgSelGrupoPAS_, CriteriosFiltro::Indiferente);
}

void TfrmFiltro::preencheCombo(db::Query& query, const QString& sql, CheckListCombo& combo,
                               const QString& campoTexto, const QString& campoValor) {
    // If the select fails, the combo keeps its items. On success it is cleared, refilled with text
    // and value per row, and enabled only when it has rows.
    if (!dm_.selecionaEm(query, sql))
        return;
    combo.limpa();
    for (query.first(); !query.eof(); query.next())
        combo.adiciona(query.field(campoTexto).asString(), query.field(campoValor).value());
    combo.setEnabled(combo.count() > 0);
}

void TfrmFiltro::btnFiltrarClick() {
    // At least one of the six kinds is required; otherwise a warning is shown and the dialog stays
    // open.
    if (!algumaMarcada(tipos_)) {
        caixas_.ok("Atenção", "Favor selecionar pelo menos um tipo de pesquisa!", Icone::Aviso);
        return;
    }
    accept();
}

void TfrmFiltro::preparaExibicao(bool exibeVeiculos, bool exibePessoas, const std::array<bool, 6>& status) {
    // If neither family is asked, both are checked. Both boxes are checked first, so each later
    // setChecked finds the other family checked and the ligaOutros handlers never step in.
    const bool nenhuma = !exibeVeiculos && !exibePessoas;
    cbVeic_->setChecked(true);
    cbPess_->setChecked(true);
    cbVeic_->setChecked(exibeVeiculos || nenhuma);
    cbPess_->setChecked(exibePessoas || nenhuma);
    for (size_t s = 0; s < status.size(); ++s)
        cbStatus_[s]->setChecked(status[s]);
    // Filtrar gets the focus, so Enter applies the filter.
    btnFiltrar_->setFocus();
}

CriteriosFiltro TfrmFiltro::criterios() const {
    CriteriosFiltro c;
    // The end letter is kept only with a start letter; with no start letter both stay empty and no
    // name range is built.
    if (!edtAlfaIni_->text().isEmpty()) {
        c.alfaIni = edtAlfaIni_->text();
        c.alfaFim = edtAlfaFim_->text();
    }
    c.exibeVeiculos = cbVeic_->isChecked();
    c.exibePessoas = cbPess_->isChecked();
    for (size_t s = 0; s < c.status.size(); ++s)
        c.status[s] = cbStatus_[s]->isChecked();
    for (size_t f = 0; f < c.faixasNormais.size(); ++f)
        c.faixasNormais[f] = faixasNormais_[f]->isChecked();
    // Fills at most the ten slots; boxes beyond ten are ignored, and slots without a checked box
    // stay 0.
    for (size_t f = 0; f < std::min(c.faixasExpressas.size(), faixasExpressas_.size()); ++f)
        c.faixasExpressas[f] =
            faixasExpressas_[f]->isChecked() ? faixasExpressas_[f]->property("tag").toInt() : 0;
    // Reads the kinds by the index order set in criaGrupoTipos.
    c.pesqExpirados = tipos_[0]->isChecked();
    c.pesqExpressa = tipos_[1]->isChecked();
    c.pesqNormal = tipos_[2]->isChecked();
    c.pesqNormalVal = tipos_[3]->isChecked();
    c.pesqExpressaVal = tipos_[4]->isChecked();
    c.pesqExpiradosVal = tipos_[5]->isChecked();
    c.clientes = cbClientes_->valoresMarcados();
    // Each option index is taken directly as the mode value of CriteriosFiltro.
    c.modoClientes = indiceOpcao(*rgPesqCliente_);
    c.gruposPAS = cbGrupoPAS_->valoresMarcados();
    c.modoGruposPAS = indiceOpcao(*rgSelGrupoPAS_);
    c.modoWeb = indiceOpcao(*rgSelPesquisaWeb_);
    return c;
}

} // namespace quiral
