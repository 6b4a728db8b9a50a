#include "net/porteiro.h"

#include <algorithm>
#include <utility>

#include "net/codigo.h"

namespace {

// a - b on a clock that wraps, as a signed difference.
std::int32_t depois(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b); }

} // namespace

Porteiro::Porteiro(std::string versao, std::uint64_t codigo, LimitesDaPorta limites)
    : versao_(std::move(versao)), codigo_(codigo % codigos), limites_(limites)
{
    limites_.por_segundo = std::max(1, limites_.por_segundo);
    limites_.rajada = std::max(1, limites_.rajada);
    limites_.enderecos = std::max<std::size_t>(1, limites_.enderecos);
    credito_ms_ = std::uint32_t(limites_.rajada) * (1000u / std::uint32_t(limites_.por_segundo));
}

Porteiro::Endereco& Porteiro::endereco(std::uint32_t e, std::uint32_t agora)
{
    auto i = enderecos_.find(e);
    if (i == enderecos_.end()) {
        if (enderecos_.size() >= limites_.enderecos) {
            // Forget the address heard of longest ago: a guesser gains
            // nothing by it, the shared budget still holds it back.
            auto velho = std::max_element(enderecos_.begin(), enderecos_.end(), [&](const auto& a, const auto& b) {
                return std::uint32_t(agora - a.second.visto) < std::uint32_t(agora - b.second.visto);
            });
            enderecos_.erase(velho);
        }
        i = enderecos_.emplace(e, Endereco{0, agora, agora}).first;
    }
    i->second.visto = agora;
    return i->second;
}

bool Porteiro::gastar(std::uint32_t agora)
{
    const std::uint32_t custo = 1000u / std::uint32_t(limites_.por_segundo);
    const std::uint32_t teto = std::uint32_t(limites_.rajada) * custo;
    // The budget starts full, so the first refill (from time 0) adds nothing.
    const std::int32_t passou = depois(agora, atualizado_);
    if (passou > 0)
        credito_ms_ = std::min<std::uint64_t>(teto, std::uint64_t(credito_ms_) + std::uint32_t(passou));
    atualizado_ = agora;
    if (credito_ms_ < custo)
        return false;
    credito_ms_ -= custo;
    return true;
}

Porteiro::Resposta Porteiro::avaliar(LeituraDoPacote leitura, const Pacote& p, std::uint32_t ip, std::uint32_t agora)
{
    if (ocupado_)
        return {false, Motivo::CHEIO};
    if (leitura == LeituraDoPacote::PROTOCOLO)
        return {false, Motivo::PROTOCOLO};
    // The version is told before the code is tried: an old game with the
    // right code learns why, and spends none of the budget.
    if (p.versao != versao_)
        return {false, Motivo::VERSAO};
    Endereco& e = endereco(ip, agora);
    if (depois(agora, e.livre_em) < 0 || !gastar(agora))
        return {false, Motivo::ESPERE};
    ++tentados_;
    if (p.codigo != codigo_) {
        const std::uint32_t vezes = std::min<std::uint32_t>(e.erros++, 16);
        const std::uint64_t espera = std::uint64_t(limites_.primeira_espera_ms) << vezes;
        e.livre_em = agora + std::uint32_t(std::min<std::uint64_t>(espera, limites_.maior_espera_ms));
        return {false, Motivo::CODIGO};
    }
    return {true, Motivo::CODIGO};
}
