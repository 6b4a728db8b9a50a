#ifndef BITS_H
#define BITS_H

#include <cstdint>
#include <vector>

// Bits high bit first, the last byte padded with zeros; the numbers as
// exponential Golomb codes (the length of v + 1 in zeros, then v + 1), the
// signed ones zigzagged first.

inline std::uint64_t zigue(std::int64_t d)
{
    return (static_cast<std::uint64_t>(d) << 1) ^ (d < 0 ? ~0ull : 0);
}
inline std::int64_t zague(std::uint64_t z)
{
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

class EscritaDeBits {
public:
    void bit(bool b)
    {
        if (n_ % 8 == 0)
            bytes_.push_back(0);
        if (b)
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (n_ % 8));
        ++n_;
    }
    void bits(std::uint64_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            bit((v >> i) & 1);
    }
    void golomb(std::uint64_t v)
    {
        const std::uint64_t w = v + 1;
        const int n = 64 - __builtin_clzll(w);
        bits(0, n - 1);
        bits(w, n);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t quantos() const { return n_; }
    void limpar()
    {
        bytes_.clear();
        n_ = 0;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t n_ = 0;
};

// Reads bits from [dados, dados + n); every read is false once they run out.
class LeituraDeBits {
public:
    void usar(const std::uint8_t* dados, std::size_t n)
    {
        dados_ = dados;
        n_ = n * 8;
        i_ = 0;
    }
    bool bit(unsigned& b)
    {
        if (i_ >= n_)
            return false;
        b = (dados_[i_ / 8] >> (7 - i_ % 8)) & 1;
        ++i_;
        return true;
    }
    bool bits(int n, std::uint64_t& v)
    {
        v = 0;
        for (int i = 0; i < n; ++i) {
            unsigned b;
            if (!bit(b))
                return false;
            v = v << 1 | b;
        }
        return true;
    }
    // False at the end of the bits, and for more than 40 zeros (`longo`).
    bool golomb(std::uint64_t& v, bool& longo)
    {
        int zeros = 0;
        unsigned b = 0;
        longo = false;
        while (true) {
            if (!bit(b))
                return false;
            if (b)
                break;
            if (++zeros > 40) {
                longo = true;
                return false;
            }
        }
        std::uint64_t resto = 0;
        if (!bits(zeros, resto))
            return false;
        v = ((std::uint64_t(1) << zeros) | resto) - 1;
        return true;
    }
    bool acabou() const { return i_ >= n_; }
    std::size_t restantes() const { return n_ - i_; }

private:
    const std::uint8_t* dados_ = nullptr;
    std::size_t n_ = 0;
    std::size_t i_ = 0;
};

#endif
