#pragma once

class QString;

namespace quiral {

struct NoArvore;

// What the queue's session and actions ask the main window to do on the screen;
// what is selected they ask of SelecaoFila.
class VistaFila {
public:
    virtual ~VistaFila() = default;
    // Selects every request whose text contains the text; false when none matched.
    virtual bool buscaNomePlaca(const QString& texto) = 0;
    // Selects the first research item with the code; nullptr when none.
    virtual NoArvore* buscaPesquisa(int cdPesq) = 0;
    virtual void reduz() = 0;
    // The operator chose no band: the filter dialog again.
    virtual void pedeFiltro() = 0;
    // The blinking express alert stops, at once on the screen: the filter dialog is about to open.
    virtual void paraAlertaExpressas() = 0;
    // The express bands read again, for a filter that asks for express requests.
    virtual void carregaFaixasExpressas() = 0;
    // The information panel shows the selected node again, after its state changed in place.
    virtual void mostraSelecionado() = 0;
    // The operator's task list read again.
    virtual void carregaTarefas() = 0;
    // Selects the task's row; 0 leaves no row selected.
    virtual void selecionaTarefa(int cdTarefa) = 0;
    virtual void removeTarefaSelecionada() = 0;
};

} // namespace quiral
