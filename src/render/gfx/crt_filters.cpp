// The cathode-ray filters as GLSL ES 3.00 fragment stages over the whole picture.
#include "render/gfx/crt_filters.h"

namespace tw::gfx {

namespace {

// Builds the picture's look as separate fragment stages: each factory hands a GLSL body and its
// parameter values to program, which packs them into a ShaderFilter returned by value. Parameters
// are fixed when the filter is built, apart from the noise time, which setNoiseTime replaces
// later. The bodies use uInput, uInputSize, vTexCoord and fragColour without declaring them, so
// these must be supplied when the source is compiled. The names in each uniform map must match the
// declarations in the string beside it, which the C++ compiler cannot check.
float f(double value) {
    return static_cast<float>(value);
}

// Only the source and uniforms are set here. A filter that needs padding or reads the backdrop
// must set those fields on the result.
ShaderFilter program(const char* source, std::map<std::string, std::vector<float>> uniforms) {
    ShaderFilter filter;
    filter.fragmentSource = source;
    filter.uniforms = std::move(uniforms);
    return filter;
}

} // namespace

// Brightness scales first, then saturation mixes with the weighted grey, then gamma bends the
// result. Saturation above 1 can push a channel below zero, where pow is undefined, hence the max.
// Gamma is a divisor and must not be 0; gamma 2 turns 0.25 into 0.5.
ShaderFilter colourAdjustmentFilter(const ColourAdjustment& parameters) {
    return program(R"(
uniform float uGamma;
uniform float uSaturation;
uniform float uBrightness;
void main() {
    vec3 c = texture(uInput, vTexCoord).rgb * uBrightness;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    fragColour = vec4(pow(max(c, vec3(0.0)), vec3(1.0 / uGamma)), 1.0);
}
)",
                   {{"uGamma", {f(parameters.gamma)}},
                    {"uSaturation", {f(parameters.saturation)}},
                    {"uBrightness", {f(parameters.brightness)}}});
}

// At 30 frames per second, 50 ms is floored to 33.3 ms. Cells are fractions of the picture, not
// pixels: scale 6 gives a height of 1/8192 and a width of 1/512. Adding 1000 to the frame time
// keeps the hash input from collapsing to zero in every cell at time 0. Channels below 0.7 are
// dropped, so the noise is sparse. The frame rate must not be 0.
ShaderFilter noiseFilter(const Noise& parameters) {
    // The noise holds still for a frame of its own rate; cells are 16 times wider than tall.
    return program(R"(
uniform float uIntensity;
uniform float uFramesPerSecond;
uniform float uScale;
uniform float uTimeMs;
vec3 hash32(vec2 p) {
    vec3 p3 = fract(p.xyx * vec3(0.1031, 0.1030, 0.0973));
    p3 += dot(p3, p3.yxz + 33.33);
    return fract((p3.xxy + p3.yzz) * p3.zyx);
}
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    float frameMs = 1000.0 / uFramesPerSecond;
    float frame = floor(uTimeMs / frameMs) * frameMs;
    float s = pow(0.5, uScale + 7.0);
    vec2 cell = vec2(16.0 * s, s);
    vec2 at = floor(vTexCoord / cell + fract(frame)) * cell;
    vec3 noise = hash32(at * (frame + 1000.0));
    noise *= step(vec3(0.7), noise);
    fragColour = vec4(clamp(colour.rgb + noise * uIntensity, 0.0, 1.0), colour.a);
}
)",
                   {{"uIntensity", {f(parameters.intensity)}},
                    {"uFramesPerSecond", {f(parameters.framesPerSecond)}},
                    {"uScale", {f(parameters.scale)}},
                    {"uTimeMs", {0.0f}}});
}

// Expects a filter from noiseFilter, since the lookup would add the uniform to any other. The
// picture changes only when ms enters another noise frame.
void setNoiseTime(ShaderFilter& noise, double ms) {
    noise.uniforms["uTimeMs"] = {f(ms)};
}

// Each scanline is darkest at its own middle, and k is the distance from there, 0 to 0.5 of a
// line. Black gives the threshold t = 0.5 and white gives 0. Lit parts are boosted to offset some
// of the gap's darkness: lightness 0.5 and gap 0.7 give t = 0.25 and a boost of 1.1.
ShaderFilter scanlinesFilter(const Scanlines& parameters) {
    // Bright pixels widen their line into the gap: the threshold falls as the neighbourhood's lightness rises.
    return program(R"(
uniform float uPixelHeight;
uniform float uGap;
float lightness(vec2 at) {
    vec3 c = texture(uInput, at).rgb;
    return (c.r + c.g + c.b) / 3.0;
}
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    vec2 texel = 1.0 / uInputSize;
    float l = 0.5 * lightness(vTexCoord) + 0.125 * (lightness(vTexCoord + vec2(texel.x, 0.0)) +
                                                    lightness(vTexCoord - vec2(texel.x, 0.0)) +
                                                    lightness(vTexCoord + vec2(0.0, texel.y)) +
                                                    lightness(vTexCoord - vec2(0.0, texel.y)));
    float v = vTexCoord.y * uInputSize.y / uPixelHeight;
    float y2 = mod(v, 2.0);
    float darkCentre = y2 <= 1.0 ? 0.5 : 1.5;
    float k = abs(y2 - darkCentre);
    float t = 0.5 * (1.0 - l);
    float boost = 1.0 + t / (1.0 - t) * (1.0 - uGap);
    float band = smoothstep(t - 0.125, t + 0.125, k);
    fragColour = vec4(mix(colour.rgb * uGap, colour.rgb * boost, band), 1.0);
}
)",
                   {{"uPixelHeight", {f(parameters.pixelHeight)}}, {"uGap", {f(parameters.gapBrightness)}}});
}

// The mask is averaged over points spread across one input pixel, so samples must be at least 1.
// Dividing by the triad's mean evens out the brightness: at 0.7 the mean is 0.8, so a lit channel
// gets 1.25 and the others 0.875. Overflow scales all three channels down together to keep the
// hue. The mask fades out as the mean goes from 0.5 to 1. A transition width of 0 would give
// smoothstep equal edges, which is undefined.
ShaderFilter phosphorMaskFilter(const PhosphorMask& parameters) {
    return program(R"(
uniform float uPixelWidth;
uniform float uMaskBrightness;
uniform float uSamples;
uniform float uTransition;
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    float w = uTransition / 6.0;
    vec3 mask = vec3(0.0);
    int n = int(uSamples);
    for (int i = 0; i < n; ++i) {
        float x = vTexCoord.x + ((float(i) + 0.5) / uSamples - 0.5) / uInputSize.x;
        float p = fract(x * uInputSize.x / uPixelWidth);
        float r = 1.0 - smoothstep(1.0 / 3.0 - w, 1.0 / 3.0 + w, p);
        float g = smoothstep(1.0 / 3.0 - w, 1.0 / 3.0 + w, p) * (1.0 - smoothstep(2.0 / 3.0 - w, 2.0 / 3.0 + w, p));
        float b = smoothstep(2.0 / 3.0 - w, 2.0 / 3.0 + w, p);
        mask += mix(vec3(uMaskBrightness), vec3(1.0), vec3(r, g, b));
    }
    mask /= uSamples;
    vec3 masked = colour.rgb * mask / ((1.0 + 2.0 * uMaskBrightness) / 3.0);
    masked /= max(1.0, max(masked.r, max(masked.g, masked.b)));
    float mean = (colour.r + colour.g + colour.b) / 3.0;
    fragColour = vec4(mix(masked, colour.rgb, smoothstep(0.5, 1.0, mean)), 1.0);
}
)",
                   {{"uPixelWidth", {f(parameters.pixelWidth)}},
                    {"uMaskBrightness", {f(parameters.maskBrightness)}},
                    {"uSamples", {static_cast<float>(parameters.samples)}},
                    {"uTransition", {f(parameters.transitionWidth)}}});
}

// Four heavy taps sit at 0.7 of the radius and eight light ones at the full radius. Each also
// counts by its brightness, and dividing by the total weight makes the bloom an average of the
// bright taps; the 0.001 floor leaves dark surroundings at zero. With edgeBlur 0.5 the spread is
// 1.5 at the centre and 2.25 in a corner, and it scales the strength too.
ShaderFilter bloomFilter(const Bloom& parameters) {
    // The spread grows towards the edges, where a tube's beam is less sharply focused.
    return program(R"(
uniform float uRadius;
uniform float uCutOff;
uniform float uIntensity;
uniform float uEdgeBlur;
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    vec2 texel = 1.0 / uInputSize;
    float d = length(vTexCoord - 0.5);
    float spread = (d * d + 1.0) * (uEdgeBlur + 1.0);
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = 0; i < 12; ++i) {
        vec2 offset;
        float weight;
        if (i < 4) {
            float a = float(i) * 1.5707963;
            offset = 0.7 * vec2(cos(a), sin(a));
            weight = 3.5;
        } else {
            float a = radians(22.5 + float(i - 4) * 45.0);
            offset = vec2(cos(a), sin(a));
            weight = 0.1;
        }
        vec3 s = texture(uInput, vTexCoord + offset * texel * uRadius * spread).rgb;
        float w = weight * smoothstep(0.5 * uCutOff, uCutOff + 0.1, max(s.r, max(s.g, s.b)));
        sum += s * w;
        total += w;
    }
    vec3 bloom = sum / max(total, 0.001);
    fragColour = vec4(colour.rgb + bloom * uIntensity * spread, 1.0);
}
)",
                   {{"uRadius", {f(parameters.radius)}},
                    {"uCutOff", {f(parameters.cutOff)}},
                    {"uIntensity", {f(parameters.intensity)}},
                    {"uEdgeBlur", {f(parameters.edgeBlur)}}});
}

// d is 0 at the centre, 1 at the middle of an edge and about 1.41 in a corner. With the defaults
// the brightness falls from 1 to 0.8 at d = 0.4 and stays at 0.6 from d = 0.8 outwards. The radius
// must not be 0.
ShaderFilter vignetteFilter(const Vignette& parameters) {
    return program(R"(
uniform float uIntensity;
uniform float uRadius;
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    float d = 2.0 * length(vTexCoord - 0.5);
    float factor = clamp(1.0 - d / uRadius, 0.0, 1.0);
    fragColour = vec4(colour.rgb * mix(1.0 - uIntensity, 1.0, factor), 1.0);
}
)",
                   {{"uIntensity", {f(parameters.intensity)}}, {"uRadius", {f(parameters.radius)}}});
}

// distort maps an output point to the input point shown there. The 0.23 shrink nearly cancels the
// outward push at the edge middles: at curvature 0.15 the right edge's middle reads 1.001 but the
// corner reads 1.019, so corners turn black. Multisampling also softens that border.
ShaderFilter curvatureFilter(const Curvature& parameters) {
    return program(R"(
uniform vec2 uCurvature;
uniform float uMultisampling;
vec2 distort(vec2 p) {
    vec2 n = p - 0.5;
    n += n * uCurvature * dot(n, n);
    n *= 1.0 - 0.23 * uCurvature;
    return n + 0.5;
}
vec3 sampleAt(vec2 p) {
    vec2 q = distort(p);
    bool inside = q.x >= 0.0 && q.x <= 1.0 && q.y >= 0.0 && q.y <= 1.0;
    return inside ? texture(uInput, q).rgb : vec3(0.0);
}
void main() {
    vec3 c;
    if (uMultisampling > 0.5) {
        vec2 half_ = 0.5 / uInputSize;
        c = 0.5 * sampleAt(vTexCoord) +
            0.125 * (sampleAt(vTexCoord + vec2(half_.x, 0.0)) + sampleAt(vTexCoord - vec2(half_.x, 0.0)) +
                     sampleAt(vTexCoord + vec2(0.0, half_.y)) + sampleAt(vTexCoord - vec2(0.0, half_.y)));
    } else {
        c = sampleAt(vTexCoord);
    }
    fragColour = vec4(c, 1.0);
}
)",
                   {{"uCurvature", {f(parameters.x), f(parameters.y)}},
                    {"uMultisampling", {parameters.multisampling ? 1.0f : 0.0f}}});
}

// Black becomes the black point and white stays 1. Alpha goes through the same formula, so an
// opaque pixel stays opaque.
ShaderFilter raiseBlackPointFilter(const RaiseBlackPoint& parameters) {
    return program(R"(
uniform float uBlackPoint;
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    fragColour = colour * (1.0 - uBlackPoint) + uBlackPoint;
}
)",
                   {{"uBlackPoint", {f(parameters.blackPoint)}}});
}

} // namespace tw::gfx
