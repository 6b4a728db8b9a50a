#include "net/porteiro.h"

#include "net/codigo.h"

#include <utility>

Porteiro::Porteiro(std::string versao, std::function<std::uint32_t()> sortear)
    : versao_(std::move(versao)), sortear_(std::move(sortear)), codigo_(sortear_() % codigos)
{
}

Porteiro::Resposta Porteiro::avaliar(Leitura leitura, const Pacote& p)
{
    if (ocupado_)
        return {false, Motivo::CHEIO, false};
    if (leitura == Leitura::PROTOCOLO)
        return {false, Motivo::PROTOCOLO, false};
    // The version is told before the code is tried: an old game with the
    // right code learns why, and spends none of the code's tries.
    if (p.versao != versao_)
        return {false, Motivo::VERSAO, false};
    if (p.codigo != codigo_) {
        if (++erros_ < erros_por_codigo)
            return {false, Motivo::CODIGO, false};
        erros_ = 0;
        const std::uint32_t antigo = codigo_;
        codigo_ = sortear_() % codigos;
        if (codigo_ == antigo)
            codigo_ = (antigo + 1) % codigos;
        return {false, Motivo::CODIGO, true};
    }
    erros_ = 0;
    return {true, Motivo::CODIGO, false};
}
