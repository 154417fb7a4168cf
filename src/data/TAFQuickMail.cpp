/*
 * Builds a MailMessage from the public fields and hands it to the desktop mail client. Each
 * address list goes through separaEnderecos, and the rejects from To, CC and BCC are gathered into
 * one warning shown before the hand-off. The hand-off callback reaches respondeEntrega only while
 * the object still exists, guarded by QPointer. A code other than accepted goes to informaFalha,
 * which calls the event assigned to that code or shows errorMessage_ with the code. The completion
 * callback then gets whether the code meant accepted.
 */
#include "TAFQuickMail.h"

#include "platform/EnderecosEmail.h"
#include "platform/MailHandOff.h"
#include "platform/MessageBoxes.h"

#include <QPointer>

namespace quiral {

namespace {

// The default failure text; setErrorMessage also falls back to it when given an empty text.
const QString erroEnvioPadrao = "Ocorreu um erro ao enviar o e-mail.";

// Addresses the mail client must not get, gathered so the operator is told once.
struct Recusas {
    // Refused addresses from To, then CC, then BCC, in the order they were read.
    QStringList enderecos;
    // Set only when every To address was refused, not when To was empty from the start.
    bool semDestinatario = false;
};

// One address per line, or several separated by ";"; blank items are what is left of an edited
// list, not addresses.
QStringList enderecosDe(const QStringList& linhas, QStringList& recusados) {
    // Lines are split one by one; accepted and refused items keep their order across lines.
    QStringList aceitos;
    for (const QString& linha : linhas) {
        const EnderecosSeparados separados = separaEnderecos(linha);
        aceitos << separados.aceitos;
        recusados << separados.recusados;
    }
    return aceitos;
}

QString textoRecusas(const Recusas& recusas) {
    QStringList legiveis;
    for (const QString& endereco : recusas.enderecos)
        legiveis << enderecoLegivel(endereco);
    // The singular or plural wording follows the count of refused addresses.
    QString texto =
        legiveis.size() == 1
            ? "O endereço de e-mail abaixo é inválido e foi deixado de fora da mensagem:\n"
            : "Os endereços de e-mail abaixo são inválidos e foram deixados de fora da mensagem:\n";
    texto += legiveis.join('\n');
    if (recusas.semDestinatario)
        texto += "\n\nA mensagem ficou sem destinatário: informe-o na janela do e-mail.";
    return texto;
}

} // namespace

TAFQuickMail::TAFQuickMail(MailHandOff& entrega, MessageBoxes& caixas, QObject* parent)
    : QObject(parent), entrega_(entrega), caixas_(caixas), errorMessage_(erroEnvioPadrao) {}

void TAFQuickMail::setErrorMessage(const QString& texto) {
    errorMessage_ = texto.isEmpty() ? erroEnvioPadrao : texto;
}

void TAFQuickMail::Send(Concluido concluido) {
    Recusas recusas;
    const QStringList para = enderecosDe(ToEmail, recusas.enderecos);
    // At this point recusas.enderecos holds only the To refusals, because CC and BCC are gathered
    // in the initializer below. The flag is therefore true only when To had items and all of them
    // were refused.
    recusas.semDestinatario = para.isEmpty() && !recusas.enderecos.isEmpty();
    const MailMessage mensagem{para,
                               enderecosDe(ToCCEmail, recusas.enderecos),
                               enderecosDe(ToBCCEmail, recusas.enderecos),
                               Subject,
                               TextToSend.join('\n'),
                               FileNames,
                               FromEmail};
    // The warning is shown before the hand-off, so the operator reads it before the mail window
    // opens.
    if (!recusas.enderecos.isEmpty())
        caixas_.ok("Atenção", textoRecusas(recusas), Icone::Aviso);
    // The window that owns the sender may have closed before the mail client answers.
    entrega_.handOff(mensagem,
                     [este = QPointer<TAFQuickMail>(this), concluido = std::move(concluido)](int codigo) {
                         // If the sender is gone, the result is dropped: no box is shown and
                         // concluido is never called.
                         if (este)
                             este->respondeEntrega(codigo, concluido);
                     });
}

void TAFQuickMail::respondeEntrega(int codigo, const Concluido& concluido) {
    MessageBoxes& caixas = caixas_;
    try {
        const bool aceita = codigo == MailHandOff::accepted;
        if (!aceita)
            informaFalha(codigo);
        // concluido runs after any failure report. An exception from an event or from concluido
        // ends in an error box and is not rethrown.
        if (concluido)
            concluido(aceita);
    } catch (const std::exception& erro) {
        caixas.ok("Erro!", QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

void TAFQuickMail::informaFalha(int codigo) {
    // An event left empty falls back to the generic box, as an unmapped code does. Code 9 with
    // OnTooManyFiles unset, for example, shows the error text followed by " (9).".
    if (const Evento* evento = eventoDoCodigo(codigo); evento && *evento) {
        (*evento)();
        return;
    }
    caixas_.ok("Erro!", errorMessage_ + " (" + QString::number(codigo) + ").", Icone::Erro);
}

// The mail interface's result codes that have an event of their own.
const TAFQuickMail::Evento* TAFQuickMail::eventoDoCodigo(int codigo) const {
    // Codes not listed return nullptr, so informaFalha shows the generic box for them.
    switch (codigo) {
    case 1:
        return &OnUserAbort;
    case 9:
        return &OnTooManyFiles;
    case 10:
        return &OnTooManyRecips;
    case 11:
        return &OnAttachmentNotFound;
    case 12:
        return &OnAttachmentOpenFailure;
    case 18:
        return &OnTextTooLarge;
    default:
        return nullptr;
    }
}

} // namespace quiral
