#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace quiral {

// The application object: an error that escapes a window's handler is reported by the program's
// exception handler instead of ending the program.
class AplicacaoQuiral : public QApplication {
public:
    using Tratador = std::function<void(const std::exception&)>;

    AplicacaoQuiral(int& argc, char** argv);

    void defineTratador(Tratador tratador) { tratador_ = std::move(tratador); }
    bool notify(QObject* destino, QEvent* evento) override;

private:
    Tratador tratador_;
};

} // namespace quiral
