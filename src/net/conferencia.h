#ifndef CONFERENCIA_H
#define CONFERENCIA_H

#include <array>
#include <cstdint>

// The two machines compare a hash of their state every `passadas_por_conferencia`
// confirmed passes. Both sides' hashes wait in small rings until the other's
// arrives; a hash the peer could not have yet (past what this machine has
// stepped) or too old to keep is refused.
constexpr std::uint32_t passadas_por_conferencia = 60;

class Conferencia {
public:
    // This machine's hash of the state after `passada` passes.
    void minha(std::uint32_t passada, std::uint64_t resumo);
    // The peer's, while this machine has stepped `agora` passes; false when
    // refused.
    bool dela(std::uint32_t passada, std::uint64_t resumo, std::uint32_t agora);
    // The first pass whose two hashes differ, or 0 while none does.
    std::uint32_t divergente() const { return divergente_; }
    // This machine's last hash, to send (again); passada 0 before any.
    std::uint32_t ultima_passada() const { return ultima_; }
    std::uint64_t ultimo_resumo() const { return minhas_[vaga(ultima_)].resumo; }
    // This machine's hash after `passada` passes, while it is kept.
    bool minha_de(std::uint32_t passada, std::uint64_t& resumo) const
    {
        const Marca& m = minhas_[vaga(passada)];
        resumo = m.resumo;
        return passada && m.passada == passada;
    }

private:
    struct Marca {
        std::uint32_t passada = 0;
        std::uint64_t resumo = 0;
    };
    static constexpr int vagas = 8;
    static int vaga(std::uint32_t passada) { return int(passada / passadas_por_conferencia % vagas); }
    void comparar(std::uint32_t passada);

    std::array<Marca, vagas> minhas_{};
    std::array<Marca, vagas> delas_{};
    std::uint32_t ultima_ = 0;
    std::uint32_t divergente_ = 0;
};

#endif
