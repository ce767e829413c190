// Reading back a picture a browser rendered: the pixels of an 8-bit,
// non-interlaced PNG (grey, RGB or RGBA), enough for tests to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row

    // Light 0 (black) .. 255 (white); a point outside the picture is white.
    int light(int x, int y) const;
};

// How many pixels darker than the given light lie on an arc of the circle
// about (x, y) of this radius (all in pixels), six pixels either side of the
// angle (degrees counter-clockwise from the right, as a wheel's).
int dark_on_arc(const Pixels& pixels, double x, double y, double radius, double angle,
                int darker_than);

// False with the reason when the file is no PNG this reader knows.
bool read_png(const std::string& path, Pixels& out, std::string& reason);
