#pragma once
// Joining JPEG files encoded from horizontal stripes of one picture into the
// file of the whole picture. A baseline JPEG encodes every MCU row on its own
// except for one thing: the DC coefficient of each component's first block in
// a row is written as the difference to the last block before it, and at the
// start of a stripe that "last block" is taken as 0. So each stripe's data is
// read through to find those first DC codes and its last DC values; the
// joined file is the first stripe's headers with the whole height, the
// stripes' data one after the other with each stripe's first DC codes written
// again against the stripe before it, padded and ended as an encoder ends a
// file.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pixmora::jpeg {

// One stripe's file, read through.
class EncodedStripe {
public:
    EncodedStripe();
    EncodedStripe(EncodedStripe&&) noexcept;
    EncodedStripe& operator=(EncodedStripe&&) noexcept;
    ~EncodedStripe();

    // Takes the stripe's file and reads it through; false unless it is a
    // baseline JPEG of `width` × `rows` pixels whose data reads through to
    // its padded end.
    bool read(std::vector<std::uint8_t> file, std::int32_t width, std::int32_t rows);

private:
    friend std::optional<std::vector<std::uint8_t>> joinStripes(const std::vector<EncodedStripe>& stripes,
                                                                std::int32_t height);
    struct State;
    std::unique_ptr<State> state_;
};

// The stripes, top to bottom, joined into the file of the whole height; none
// when a stripe was not read, the stripes' headers differ in anything but the
// height, a stripe but the last does not end on an MCU row, or a DC value does
// not fit a baseline file.
std::optional<std::vector<std::uint8_t>> joinStripes(const std::vector<EncodedStripe>& stripes, std::int32_t height);

}  // namespace pixmora::jpeg
