/*
 * A date box made of a masked editor and a calendar button. data_ is the only accepted value, and
 * mostraData shows it in the editor. Typing updates data_ through textoEditado, and the calendar
 * popup sets it through escolheNoCalendario. Leaving the editor is caught by eventFilter, which
 * reports an impossible date and then redisplays data_.
 */
#include "CaixaData.h"

#include "MaskEdit.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

namespace quiral {

namespace {

// formato's length also serves as the length of a fully typed date: ten characters.
const QString formato = "dd/MM/yyyy";
// The editor takes the digits alone; its literals are the mask's.
const QString formatoDigitos = "ddMMyyyy";

// Leaving for a popup or for another window (a message box) is not leaving the box.
bool saiuParaOutroControle(const QFocusEvent& evento) {
    // Only a focus loss to another control counts, so opening the calendar or a message box keeps
    // the text as typed.
    return evento.reason() != Qt::PopupFocusReason && evento.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

CaixaData::CaixaData(QWidget* parent)
    : QWidget(parent), editor_(new MaskEdit(this)), botao_(new QToolButton(this)) {
    editor_->setEditMask("99/99/9999;1;_");
    // The filter catches the editor's focus loss and Alt+Down.
    editor_->installEventFilter(this);
    // Giving the focus to the box gives it to the editor.
    setFocusProxy(editor_);
    botao_->setArrowType(Qt::DownArrow);
    // The button never takes the focus, so clicking it does not move the focus out of the editor.
    botao_->setFocusPolicy(Qt::NoFocus);
    botao_->setToolTip("Calendário");
    connect(editor_, &QLineEdit::textEdited, this, &CaixaData::textoEditado);
    connect(botao_, &QToolButton::clicked, this, &CaixaData::abreCalendario);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_, 1);
    layout->addWidget(botao_);
    editor_->setMinimumWidth(editor_->fontMetrics().horizontalAdvance("00/00/00000") + 12);
    botao_->setFixedHeight(editor_->sizeHint().height());
}

void CaixaData::nomeia(const QString& nome) {
    setAccessibleName(nome);
    editor_->setAccessibleName(nome);
    botao_->setAccessibleName("Calendário de " + nome);
}

void CaixaData::defineData(const std::optional<QDate>& data) {
    // An invalid date is stored as no date.
    data_ = data && data->isValid() ? data : std::nullopt;
    mostraData();
}

void CaixaData::mostraData() {
    editor_->setValue(data_ ? data_->toString(formatoDigitos) : QString());
    // With no date, the cursor goes to the start so typing fills from the first digit.
    if (!data_)
        editor_->setCursorPosition(0);
}

// A whole date counts as soon as it is typed; so does an emptied box.
void CaixaData::textoEditado() {
    const QString texto = editor_->value();
    if (texto.isEmpty()) {
        data_.reset();
        emit dataEditada();
        return;
    }
    // Partial input, of the wrong length or with spaces, is ignored here. data_ keeps its last
    // value until leaving the box redisplays it.
    if (texto.size() != formato.size() || texto.contains(u' '))
        return;
    // For example, "31/02/2026" has the full length, but fromString gives an invalid date, so
    // nothing is emitted. dataInexistente reports it on leaving.
    const QDate data = QDate::fromString(texto, formato);
    if (data.isValid()) {
        data_ = data;
        emit dataEditada();
    }
}

bool CaixaData::dataInexistente() const {
    const QString texto = editor_->value();
    // Spaces and underscores both count as unfilled positions. Only a full text that fromString
    // rejects counts as a day that does not exist.
    return texto.size() == formato.size() && !texto.contains(u' ') && !texto.contains(u'_') &&
           !QDate::fromString(texto, formato).isValid();
}

bool CaixaData::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == editor_ && evento->type() == QEvent::FocusOut &&
        saiuParaOutroControle(*static_cast<QFocusEvent*>(evento))) {
        if (dataInexistente())
            emit dataImpossivel(editor_->value());
        // Redisplaying data_ replaces partial or impossible text with the last accepted date. This
        // runs after dataImpossivel has received the typed text.
        mostraData();
        emit saida();
    } else if (objeto == editor_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Only Alt alone with Down opens the calendar, and the event is consumed so the editor
        // does not handle that key.
        if (tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::AltModifier) {
            abreCalendario();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void CaixaData::abreCalendario() {
    // The popup is built once, on first use, and reused afterwards.
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setWindowFlags(Qt::Popup);
        calendario_->setObjectName("calendario");
        // The program speaks Portuguese whatever the workstation's locale.
        calendario_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(calendario_, &QCalendarWidget::clicked, this, &CaixaData::escolheNoCalendario);
        connect(calendario_, &QCalendarWidget::activated, this, &CaixaData::escolheNoCalendario);
    }
    // With no date, the calendar keeps whatever it last had selected.
    if (data_)
        calendario_->setSelectedDate(*data_);
    // The popup opens just below the box.
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
    // PopupFocusReason makes the editor's resulting focus loss not count as leaving the box.
    calendario_->setFocus(Qt::PopupFocusReason);
}

void CaixaData::escolheNoCalendario(QDate data) {
    // Both the clicked and activated signals end here: the popup is hidden, the date is stored and
    // shown, and the focus goes back to the editor.
    calendario_->hide();
    defineData(data);
    emit dataEditada();
    editor_->setFocus(Qt::PopupFocusReason);
}

} // namespace quiral
