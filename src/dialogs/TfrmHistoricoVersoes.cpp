/*
 * Builds one read-only tab per entry of paginasHistoricoVersoes, named and titled from it, above a
 * note and a Retornar button. defineVersao and defineSecao must be called before the window
 * closes, since done writes that version under that section; mostraSomentePesquisa narrows the
 * tabs to one.
 */
#include "TfrmHistoricoVersoes.h"

#include "HistoricoVersoesTextos.h"
#include "platform/UserRegistry.h"
#include "widgets/Controles.h"
#include "widgets/Hint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quiral {

TfrmHistoricoVersoes::TfrmHistoricoVersoes(const UserRegistry& registro, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), registro_(registro),
      pcHistoricoVersoes_(new QTabWidget(this)) {
    setObjectName("frmHistoricoVersoes");
    setWindowTitle("Histórico de versões do Zelora");
    resize(640, 460);
    pcHistoricoVersoes_->setObjectName("pcHistoricoVersoes");
    for (const PaginaHistorico& pagina : paginasHistoricoVersoes()) {
        QPlainTextEdit* texto = criaTextoSomenteLeitura(pagina.nome, pcHistoricoVersoes_);
        texto->setPlainText(pagina.texto);
        pcHistoricoVersoes_->addTab(texto, pagina.titulo);
    }

    auto* nota = new QLabel("Somente são relacionadas aqui, as alterações que refletem alguma mudança nos "
                            "procedimentos executados pelos usuários do sistema.",
                            this);
    nota->setObjectName("lblNota");
    nota->setWordWrap(true);
    QPushButton* retornar = criaBotao("btnRetornar", "Retornar", this);
    defineHint(*retornar, "Retornar|Retorna para a tela anterior");
    retornar->setDefault(true);
    connect(retornar, &QPushButton::clicked, this, &QDialog::accept);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(nota, 1);
    rodape->addWidget(retornar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaTitulo("lblTitulo", "Histórico de versões do Zelora", Qt::darkBlue, this));
    layout->addWidget(pcHistoricoVersoes_, 1);
    layout->addLayout(rodape);
}

void TfrmHistoricoVersoes::mostraSomentePesquisa() {
    for (int i = 0; i < pcHistoricoVersoes_->count(); ++i)
        pcHistoricoVersoes_->setTabVisible(i, i == paginaPesquisa);
    // Makes that page current so the dialog opens on it whatever was selected before.
    pcHistoricoVersoes_->setCurrentIndex(paginaPesquisa);
}

// Whatever closes the window (Retornar, Esc, the title bar) records the version seen.
void TfrmHistoricoVersoes::done(int resultado) {
    // Stores the text after the first space: "a b" gives "b"; a value without a space is stored
    // whole, as indexOf gives -1 and mid(0) keeps everything. The write comes before
    // QDialog::done, so it is made before finished() reaches the owner.
    registro_.GravaValorRegistro(secao_, "Versão", versao_.mid(versao_.indexOf(' ') + 1));
    QDialog::done(resultado);
}

} // namespace quiral
