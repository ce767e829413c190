/*
 * Turns a PNG file into rows of RGB bytes and measures how dark chosen points of it are. read_png
 * joins the compressed chunks, inflate unpacks them block by block, and the row filters are then
 * undone against the row above. The inflate functions share one BitReader whose position runs on
 * from block to block. Its failed flag stays set once the data runs out, so a caller may read
 * several values and check once afterwards.
 */
#include "tests/support/png_pixels.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Inflate (RFC 1951), bit by bit: slow, small, and fast enough for a test.
struct BitReader {
    // Only a reference, so the bytes must outlive the reader.
    const std::vector<uint8_t>& data;
    std::size_t position = 0;
    int bit = 0;
    bool failed = false;

    // Takes the lowest bit of a byte first. Past the end it returns 0 and sets failed, so a 0
    // alone does not prove that data was there.
    int next_bit() {
        if (position >= data.size()) {
            failed = true;
            return 0;
        }
        const int value = (data[position] >> bit) & 1;
        if (++bit == 8) {
            bit = 0;
            ++position;
        }
        return value;
    }
    // The first bit read is the lowest of the value: 1, 0, 1 gives 5. A count of 0 reads nothing
    // and gives 0.
    int bits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) value |= next_bit() << i;
        return value;
    }
};

// A canonical Huffman code, held as the number of codes of each length and the symbols sorted by
// length, then by value.
struct Huffman {
    int counts[16] = {};
    std::vector<int> symbols;

    // Each length must be 0 to 15, as it indexes counts, and 0 marks an unused symbol. Lengths 2,
    // 1, 2 give one code of length 1, two of length 2, and symbols in the order 1, 0, 2.
    void build(const int* lengths, int n) {
        for (int& c : counts) c = 0;
        for (int i = 0; i < n; ++i) ++counts[lengths[i]];
        // Unused symbols must not count, or they would shift the offsets of all the real ones.
        counts[0] = 0;
        int offsets[16] = {};
        for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + counts[len - 1];
        symbols.assign(n, 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = i;
    }

    // Adds a bit at a time. At each length, first is the lowest code of that length and index the
    // place of its symbol. With lengths 2, 1, 2 the bits 1, 1 miss at length 1, then give code 3
    // with first 2 and index 1, so symbols[2], which is 2.
    int decode(BitReader& in) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= in.next_bit();
            const int count = counts[len];
            if (code - count < first) return symbols[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
            if (in.failed) return -1;
        }
        // No code of up to 15 bits matched, which happens in an incomplete code.
        return -1;
    }
};

// Copy lengths by symbol less 257; the extra bits are added to the base. Symbol 266 is entry 9:
// base 13 and one extra bit, so 13 or 14.
const int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances: entry 4 has base 5 and one extra bit, so 5 or 6.
const int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes up to the end symbol 256. On false, out may already hold part of the block.
bool inflate_block(BitReader& in, const Huffman& lengths, const Huffman& distances,
                   std::vector<uint8_t>& out) {
    for (;;) {
        const int symbol = lengths.decode(in);
        if (symbol < 0 || in.failed) return false;
        if (symbol < 256) {
            out.push_back(static_cast<uint8_t>(symbol));
        } else if (symbol == 256) {
            return true;
        } else {
            const int l = symbol - 257;
            // The fixed code also has symbols 286 and 287, for which the tables hold no entry.
            if (l >= 29) return false;
            const int length = kLengthBase[l] + in.bits(kLengthExtra[l]);
            const int d = distances.decode(in);
            if (d < 0 || d >= 30) return false;
            const std::size_t distance = kDistanceBase[d] + in.bits(kDistanceExtra[d]);
            // A copy may reach back into earlier blocks, but not before the first byte of output.
            if (distance > out.size()) return false;
            // Copied byte by byte because the source may overlap what is being written: after
            // "ab", distance 2 and length 5 append "ababa".
            for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
}

// Reads the two codes of a dynamic block, whose lengths are themselves Huffman coded by a small
// code of 19 symbols.
bool dynamic_tables(BitReader& in, Huffman& lengths, Huffman& distances) {
    const int literal_count = in.bits(5) + 257;
    const int distance_count = in.bits(5) + 1;
    const int code_count = in.bits(4) + 4;
    // The order in which the small code's lengths are stored; those not sent stay 0.
    static const int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
    int code_lengths[19] = {};
    for (int i = 0; i < code_count; ++i) code_lengths[kOrder[i]] = in.bits(3);
    Huffman codes;
    codes.build(code_lengths, 19);
    // Room for the largest counts the header can give, 288 + 32.
    int all[320] = {};
    int n = 0;
    // Both sets of lengths form one sequence, so a repeat may run from the first into the second.
    while (n < literal_count + distance_count) {
        const int symbol = codes.decode(in);
        if (symbol < 0 || in.failed) return false;
        if (symbol < 16) {
            all[n++] = symbol;
            continue;
        }
        int repeat = 0;
        int value = 0;
        if (symbol == 16) {
            if (n == 0) return false;
            value = all[n - 1];
            repeat = 3 + in.bits(2);
        } else if (symbol == 17) {
            repeat = 3 + in.bits(3);
        } else {
            repeat = 11 + in.bits(7);
        }
        // Checked before writing, which keeps n within the array.
        if (n + repeat > literal_count + distance_count) return false;
        while (repeat-- > 0) all[n++] = value;
    }
    lengths.build(all, literal_count);
    distances.build(all + literal_count, distance_count);
    return true;
}

// Appends the blocks to out until one is marked as the last; whatever follows that block is
// ignored.
bool inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out) {
    if (compressed.size() < 2) return false;
    std::vector<uint8_t> body(compressed.begin() + 2, compressed.end());  // zlib header
    BitReader in{body};
    int last = 0;
    while (last == 0) {
        last = in.bits(1);
        const int type = in.bits(2);
        // A stored block starts on a whole byte, so the rest of a partly read byte is skipped.
        if (type == 0) {
            if (in.bit != 0) {
                in.bit = 0;
                ++in.position;
            }
            if (in.position + 4 > body.size()) return false;
            // The length is stored low byte first, and its complement fills the next two bytes,
            // hence the step of four.
            const int length = body[in.position] | body[in.position + 1] << 8;
            in.position += 4;
            if (in.position + length > body.size()) return false;
            out.insert(out.end(), body.begin() + in.position, body.begin() + in.position + length);
            in.position += length;
        } else if (type == 1) {
            // The fixed code is given by lengths alone: 288 literal and length symbols, then 30
            // distances of 5 bits.
            int fixed[288 + 30];
            for (int i = 0; i < 144; ++i) fixed[i] = 8;
            for (int i = 144; i < 256; ++i) fixed[i] = 9;
            for (int i = 256; i < 280; ++i) fixed[i] = 7;
            for (int i = 280; i < 288; ++i) fixed[i] = 8;
            for (int i = 288; i < 318; ++i) fixed[i] = 5;
            Huffman lengths, distances;
            lengths.build(fixed, 288);
            distances.build(fixed + 288, 30);
            if (!inflate_block(in, lengths, distances, out)) return false;
        } else if (type == 2) {
            Huffman lengths, distances;
            if (!dynamic_tables(in, lengths, distances)) return false;
            if (!inflate_block(in, lengths, distances, out)) return false;
        } else {
            return false;
        }
        if (in.failed) return false;
    }
    return true;
}

// The caller makes sure that four bytes are there. Widening to uint32_t first keeps the top byte's
// shift out of the sign bit.
uint32_t big_endian(const std::vector<uint8_t>& data, std::size_t at) {
    return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 |
           data[at + 3];
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For 10, 20, 15 the estimate
// is 15, so c is taken.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

int Pixels::light(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    // Three bytes a pixel. The weights add up to 1000, so white gives 255 and pure red 76.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return (rgb[at] * 299 + rgb[at + 1] * 587 + rgb[at + 2] * 114) / 1000;
}

// A file that cannot be opened reads as empty and fails the signature check. On failure out may
// already have a new width and height.
bool read_png(const std::string& path, Pixels& out, std::string& reason) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (data.size() < 8 || !std::equal(kSignature, kSignature + 8, data.begin())) {
        reason = "not a PNG file";
        return false;
    }
    std::vector<uint8_t> compressed;
    int channels = 0;
    // A chunk is a length, a type, the data and a checksum: 12 bytes besides the data.
    for (std::size_t at = 8; at + 12 <= data.size();) {
        const uint32_t length = big_endian(data, at);
        const std::string type(data.begin() + at + 4, data.begin() + at + 8);
        if (at + 12 + length > data.size()) break;
        const std::size_t body = at + 8;
        if (type == "IHDR") {
            out.width = static_cast<int>(big_endian(data, body));
            out.height = static_cast<int>(big_endian(data, body + 4));
            const int depth = data[body + 8];
            const int colour = data[body + 9];
            const int interlace = data[body + 12];
            channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                reason = "only 8-bit grey, RGB and RGBA without interlacing are read";
                return false;
            }
        } else if (type == "IDAT") {
            // One compressed stream may be split over several chunks, so they are joined before
            // unpacking.
            compressed.insert(compressed.end(), data.begin() + body, data.begin() + body + length);
        }
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    // Channels is still 0 when no header chunk was found.
    if (channels == 0 || !inflate(compressed, raw)) {
        reason = "damaged image data";
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(out.width) * channels;
    // Each row is preceded by its filter byte: four RGB pixels take 13 bytes.
    if (raw.size() < (stride + 1) * out.height) {
        reason = "short image data";
        return false;
    }
    // The row above the first one counts as zeros.
    std::vector<uint8_t> previous(stride, 0);
    std::vector<uint8_t> row(stride);
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel of the pixel to the left, b the one above, c the one above
            // left; left of the picture they are 0.
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            const int predictor = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paeth(a, b, c)
                                                : 0;
            // The sum wraps at 256: 200 + 100 gives 44.
            row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
        }
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = &row[static_cast<std::size_t>(x) * channels];
            uint8_t* q = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
            // Grey is repeated in all three channels, and alpha is dropped.
            for (int k = 0; k < 3; ++k) q[k] = channels == 1 ? p[0] : p[k];
        }
        previous = row;
    }
    return true;
}

// Takes 13 samples; two that round to the same pixel both count. The radius must not be 0.
int dark_on_arc(const Pixels& pixels, double x, double y, double radius, double angle,
                int darker_than) {
    int dark = 0;
    for (int t = -6; t <= 6; ++t) {
        // t / radius radians is a step of t pixels along the arc.
        const double a = angle * M_PI / 180.0 + t / radius;
        if (pixels.light(static_cast<int>(std::lround(x + radius * std::cos(a))),
                         static_cast<int>(std::lround(y - radius * std::sin(a)))) < darker_than)
            ++dark;
    }
    return dark;
}
