#pragma once

#include <QString>

namespace quiral {

struct TDadosSolic;

// The notices a request's conclusion sends: the result e-mail to the client and the re-analysis
// notice to earlier requesters. Their errors are told to the operator; none reaches the caller.
class AvisosConclusao {
public:
    virtual ~AvisosConclusao() = default;
    // pessoa: the request names a person (a vehicle without owner sits under "Pessoas" in the tree
    // but is no person); resultado 6, 7 or 8.
    // An approval also records the consultation.
    virtual void enviaEmailResultado(const TDadosSolic& solicitacao, bool pessoa, int resultado,
                                     const QString& senha) = 0;
    // After a refusal: warns the users who had the person or vehicle approved before.
    virtual void avisaReanalise(const TDadosSolic& solicitacao, bool pessoa) = 0;
};

} // namespace quiral
