/*
 * Appends numbers and times to a string as text. For fixed decimals the value is first turned into
 * a whole count of units of the last decimal by integer arithmetic; a writer compiled for that
 * number of decimals then fills a stack buffer from its right end. Values outside the range of
 * this path go to std::to_chars. The time functions add half of their smallest unit before
 * splitting the Julian date, so that cutting off the remainder rounds to nearest.
 */
#include "engine/fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/iso_time.h"

namespace orbilo {

namespace {

// The two digits of every number from 0 to 99 in a row: 42 stands at indices 84 and 85, so one
// division by 100 yields two characters.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The exact value of the double times 10^decimals, rounded to the nearest
// whole number, ties to even, as printf rounds; false when it may not fit.
bool scaledRounded(double magnitude, int decimals, uint64_t& result) {
    const auto bits = std::bit_cast<uint64_t>(magnitude);
    // The sign bit must be clear, or it would end up in the exponent; appendFixed passes the
    // absolute value.
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0x7FF) return false;
    // magnitude = mantissa * 2^shift exactly.
    const uint64_t mantissa = biased == 0 ? bits & kMantissaMask : (bits & kMantissaMask) | (uint64_t{1} << 52);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits: 1.0 has biased exponent 1023,
    // mantissa 2^52 and shift -52. Subnormals share the exponent of biased value 1 but have no
    // implicit leading bit.
    const int shift = (biased == 0 ? 1 : biased) - 1075;
    // The mantissa has at most 53 bits and 10^9 fits in 30, so a shift of -20 or lower keeps the
    // result within 63 bits. Magnitudes from 2^33 (8589934592) on are therefore refused, whatever
    // the number of decimals.
    if (shift > 63 - 53 - 30) return false;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
    if (shift >= 0) {
        result = static_cast<uint64_t>(scaled << shift);
        return true;
    }
    // The product stays below 2^83, so dividing it by 2^100 or more rounds to 0. Leaving here also
    // keeps the shifts below under the 128-bit width, beyond which they are undefined.
    if (-shift >= 100) {  // far below one unit of the last decimal
        result = 0;
        return true;
    }
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << -shift;
    const unsigned __int128 rest = scaled & (one - 1), half = one >> 1;
    uint64_t whole = static_cast<uint64_t>(scaled >> -shift);
    // 0.125 with two decimals is exactly 12.5 units, a tie, and stays at the even 12 (0.12); 0.375
    // is 37.5 units and goes up to 38 (0.38).
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    result = whole;
    return true;
}

// Writes the digits of scaled / 10^D, a point and its last D digits, ending
// at end; returns the first character.
template <int D>
char* writeFixed(char* end, uint64_t scaled) {
    constexpr uint64_t unit = kPowersOfTen[D];
    uint64_t whole = scaled / unit, fraction = scaled % unit;
    char* p = end;
    int left = D;
    // Counts decimals rather than testing for a remaining value, so zeros after the point are
    // kept: 1005 with D = 3 writes "05", then "0", the point and "1", giving "1.005".
    for (; left >= 2; left -= 2) {
        const auto pair = static_cast<unsigned>(fraction % 100);
        fraction /= 100;
        p -= 2;
        p[0] = kDigitPairs[2 * pair];
        p[1] = kDigitPairs[2 * pair + 1];
    }
    if (left == 1) *--p = static_cast<char>('0' + fraction);
    if (D > 0) *--p = '.';
    while (whole >= 100) {
        const auto pair = static_cast<unsigned>(whole % 100);
        whole /= 100;
        p -= 2;
        p[0] = kDigitPairs[2 * pair];
        p[1] = kDigitPairs[2 * pair + 1];
    }
    // Below 100 here. A whole part of 0 still gets its one digit, so a half reads "0.5" and not
    // ".5".
    if (whole >= 10) {
        p -= 2;
        p[0] = kDigitPairs[2 * whole];
        p[1] = kDigitPairs[2 * whole + 1];
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    return p;
}

using FixedWriter = char* (*)(char*, uint64_t);
// Indexed by the number of decimals, so the order must stay 0 to 9; appendFixed checks that range
// before it looks up a writer.
constexpr FixedWriter kFixedWriters[] = {writeFixed<0>, writeFixed<1>, writeFixed<2>, writeFixed<3>, writeFixed<4>,
                                         writeFixed<5>, writeFixed<6>, writeFixed<7>, writeFixed<8>, writeFixed<9>};

}  // namespace

void appendFixed(std::string& out, double value, int decimals) {
    uint64_t scaled = 0;
    if (decimals >= 0 && decimals <= 9 && scaledRounded(std::fabs(value), decimals, scaled)) {
        // Room for the longest result: 19 digits, a point and a sign.
        char buf[48];
        char* const end = buf + sizeof buf;
        char* p = kFixedWriters[decimals](end, scaled);
        // The sign bit, unlike a comparison with zero, also keeps the minus of -0.0 and of values
        // that round to zero: -0.001 with two decimals gives "-0.00", as printf does.
        if (std::signbit(value)) *--p = '-';
        out.append(p, end);
        return;
    }
    char buf[400];  // the widest double in fixed notation, with the decimals asked for here
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
}

void appendInt(std::string& out, long value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void appendHex16(std::string& out, uint64_t v) {
    static const char kDigits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kDigits[(v >> shift) & 0xF]);
}

namespace {
void appendTwoDigits(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}
}  // namespace

void appendIsoTime(std::string& out, JulianDate jd) {
    CalendarTime c;
    calendarFromJulian(jd + 0.5 / 86400.0, c);  // rounded to the second, as formatIsoTime
    const int second = static_cast<int>(c.second);
    // appendTwoDigits yields proper digits just for 0 to 99, so a field outside that, or a year
    // without exactly four digits, takes the slower formatIsoTime.
    const bool plain = c.year >= 1000 && c.year <= 9999 && c.month >= 0 && c.month <= 99 && c.day >= 0 &&
                       c.day <= 99 && c.hour >= 0 && c.hour <= 99 && c.minute >= 0 && c.minute <= 99 &&
                       second >= 0 && second <= 99;
    if (!plain) {
        out += formatIsoTime(jd);
        return;
    }
    appendInt(out, c.year);
    out.push_back('-');
    appendTwoDigits(out, c.month);
    out.push_back('-');
    appendTwoDigits(out, c.day);
    out.push_back('T');
    appendTwoDigits(out, c.hour);
    out.push_back(':');
    appendTwoDigits(out, c.minute);
    out.push_back(':');
    appendTwoDigits(out, second);
    out.push_back('Z');
}

void appendIsoTimeMillis(std::string& out, JulianDate jd) {
    CalendarTime c;
    calendarFromJulian(jd + 0.0005 / 86400.0, c);  // rounded to the millisecond
    // The seconds as whole milliseconds: 7.0425 gives 7042, written as "07.042". The limit of
    // 59999 keeps the seconds field from reading 60.
    const int millis = std::clamp(static_cast<int>(c.second * 1000.0), 0, 59999);
    appendInt(out, c.year);
    for (const auto& [separator, value] : {std::pair{'-', int{c.month}}, std::pair{'-', int{c.day}},
                                           std::pair{'T', int{c.hour}}, std::pair{':', int{c.minute}},
                                           std::pair{':', millis / 1000}}) {
        out.push_back(separator);
        appendTwoDigits(out, value);
    }
    out.push_back('.');
    for (const int digit : {millis % 1000 / 100, millis % 100 / 10, millis % 10}) out.push_back(static_cast<char>('0' + digit));
    out.push_back('Z');
}

}  // namespace orbilo
