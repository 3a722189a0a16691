#pragma once
// The web build's big integers: the part of GMP's C++ class mpz_class that the game's number
// texts use, on mini-gmp, GMP's own one-file subset of its integer functions (built from Debian's
// GMP source by scripts/web/deps). Exact, like the whole GMP the desktop build uses through the
// real <gmpxx.h>; division and remainder truncate towards zero, as GMP's operators do.
#include <mini-gmp.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>

class mpz_class {
  public:
    mpz_class() { mpz_init(value_); }
    mpz_class(const mpz_class& other) { mpz_init_set(value_, other.value_); }
    mpz_class(mpz_class&& other) noexcept {
        mpz_init(value_);
        mpz_swap(value_, other.value_);
    }
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    mpz_class(I number) {  // NOLINT: converts implicitly, as GMP's does
        mpz_init(value_);
        Set(number);
    }
    // Decimal digits with an optional minus; text that is no number reads as 0 (GMP would throw).
    explicit mpz_class(const char* text) {
        if (mpz_init_set_str(value_, text ? text : "", 10) != 0) mpz_set_ui(value_, 0);
    }
    explicit mpz_class(const std::string& text) : mpz_class(text.c_str()) {}
    ~mpz_class() { mpz_clear(value_); }

    mpz_class& operator=(const mpz_class& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    mpz_class& operator=(mpz_class&& other) noexcept {
        mpz_swap(value_, other.value_);
        return *this;
    }

    long get_si() const { return mpz_get_si(value_); }
    bool fits_slong_p() const { return mpz_fits_slong_p(value_) != 0; }
    std::string get_str(int base = 10) const {
        std::string text(mpz_sizeinbase(value_, base) + 2, '\0');
        mpz_get_str(text.data(), base, value_);
        text.resize(std::strlen(text.c_str()));
        return text;
    }
    mpz_srcptr get_mpz_t() const { return value_; }
    mpz_ptr get_mpz_t() { return value_; }

    mpz_class& operator+=(const mpz_class& b) {
        mpz_add(value_, value_, b.value_);
        return *this;
    }
    mpz_class& operator-=(const mpz_class& b) {
        mpz_sub(value_, value_, b.value_);
        return *this;
    }
    mpz_class& operator*=(const mpz_class& b) {
        mpz_mul(value_, value_, b.value_);
        return *this;
    }
    mpz_class& operator/=(const mpz_class& b) {
        mpz_tdiv_q(value_, value_, b.value_);
        return *this;
    }
    mpz_class& operator%=(const mpz_class& b) {
        mpz_tdiv_r(value_, value_, b.value_);
        return *this;
    }
    mpz_class operator-() const {
        mpz_class negated(*this);
        mpz_neg(negated.value_, negated.value_);
        return negated;
    }

    friend mpz_class operator+(mpz_class a, const mpz_class& b) { return a += b; }
    friend mpz_class operator-(mpz_class a, const mpz_class& b) { return a -= b; }
    friend mpz_class operator*(mpz_class a, const mpz_class& b) { return a *= b; }
    friend mpz_class operator/(mpz_class a, const mpz_class& b) { return a /= b; }
    friend mpz_class operator%(mpz_class a, const mpz_class& b) { return a %= b; }
    friend bool operator==(const mpz_class& a, const mpz_class& b) {
        return mpz_cmp(a.value_, b.value_) == 0;
    }
    friend bool operator!=(const mpz_class& a, const mpz_class& b) {
        return mpz_cmp(a.value_, b.value_) != 0;
    }
    friend bool operator<(const mpz_class& a, const mpz_class& b) { return mpz_cmp(a.value_, b.value_) < 0; }
    friend bool operator>(const mpz_class& a, const mpz_class& b) { return mpz_cmp(a.value_, b.value_) > 0; }
    friend bool operator<=(const mpz_class& a, const mpz_class& b) {
        return mpz_cmp(a.value_, b.value_) <= 0;
    }
    friend bool operator>=(const mpz_class& a, const mpz_class& b) {
        return mpz_cmp(a.value_, b.value_) >= 0;
    }
    friend std::ostream& operator<<(std::ostream& out, const mpz_class& a) { return out << a.get_str(); }

  private:
    // Any integer, 64-bit ones too (a long is 32 bits in wasm32): its magnitude imported whole.
    template <class I>
    void Set(I number) {
        const bool negative = std::is_signed_v<I> && number < 0;
        uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
        mpz_import(value_, 1, 1, sizeof(magnitude), 0, 0, &magnitude);
        if (negative) mpz_neg(value_, value_);
    }

    mpz_t value_;
};
