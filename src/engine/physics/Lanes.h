#pragma once
// Floats side by side in one register, for the ray packets: four lanes on every target (SSE4.1 or SSE2,
// NEON, wasm SIMD128, plain C++ elsewhere) and eight on x86 processors with AVX2. The arithmetic is the
// compilers' vector extension, the same float operations on every target; a comparison gives a lane mask
// (all bits set or clear) and `mask ? a : b` picks lane by lane. What differs per target is here.
#include <cstdint>

#if defined(__SSE__)
#include <immintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#if (defined(__x86_64__) || defined(__i386__)) && !defined(VELMORA_NO_WIDE_LANES)
#define VELMORA_LANES_EIGHT 1  // the AVX2 path exists (and is taken where the processor runs it)
#endif

namespace Engine::Lanes {

// Lanes from and to memory at any alignment (a plain vector load or store, never a copy through the stack).
template <class V>
struct [[gnu::packed, gnu::may_alias]] Unaligned {
    V v;
};
template <class V, class T>
[[gnu::always_inline]] inline void Load(V& v, const T* lanes) {
    static_assert(sizeof(V) % sizeof(T) == 0);
    v = reinterpret_cast<const Unaligned<V>*>(lanes)->v;
}
template <class V, class T>
[[gnu::always_inline]] inline void Store(const V& v, T* lanes) {
    reinterpret_cast<Unaligned<V>*>(lanes)->v = v;
}

// Four lanes: 128 bits, on every target.
struct Four {
    static constexpr int kCount = 4;
    using Float = float __attribute__((vector_size(16)));
    using Int = int32_t __attribute__((vector_size(16)));

    // Bit i set where lane i of the mask is.
    [[gnu::always_inline]] static int Bits(const Int& mask) {
#if defined(__SSE__)
        return _mm_movemask_ps(reinterpret_cast<__m128>(mask));
#elif defined(__ARM_NEON) && defined(__aarch64__)
        const uint32x4_t weights = {1, 2, 4, 8};
        return static_cast<int>(vaddvq_u32(vandq_u32(reinterpret_cast<uint32x4_t>(mask), weights)));
#elif defined(__wasm_simd128__)
        return static_cast<int>(wasm_i32x4_bitmask(reinterpret_cast<v128_t>(mask)));
#else
        return (mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8);
#endif
    }
    // Four points x y z one after another (12 floats) into one set of lanes per axis: two shuffles per
    // axis, the first over the first two thirds, the second bringing in the last.
    [[gnu::always_inline]] static void Split(const float* xyz, Float axes[3]) {
        Float a, b, c;
        Load(a, xyz);
        Load(b, xyz + 4);
        Load(c, xyz + 8);
        axes[0] = __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 3, 6, 0), c, 0, 1, 2, 5);
        axes[1] = __builtin_shufflevector(__builtin_shufflevector(a, b, 1, 4, 7, 0), c, 0, 1, 2, 6);
        axes[2] = __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 5, 0, 0), c, 0, 1, 4, 7);
    }
    // The lanes' least and greatest, each as the comparisons `b < a ? b : a` and `a < b ? b : a` fold them.
    [[gnu::always_inline]] static float Min(const Float& v) {
        const Float h = __builtin_shufflevector(v, v, 2, 3, 0, 1), m = h < v ? h : v;
        const Float q = __builtin_shufflevector(m, m, 1, 0, 3, 2);
        return (q < m ? q : m)[0];
    }
    [[gnu::always_inline]] static float Max(const Float& v) {
        const Float h = __builtin_shufflevector(v, v, 2, 3, 0, 1), m = v < h ? h : v;
        const Float q = __builtin_shufflevector(m, m, 1, 0, 3, 2);
        return (m < q ? q : m)[0];
    }
};

#if VELMORA_LANES_EIGHT
// Eight lanes: 256 bits, for code inlined into functions built for AVX2 (`gnu::flatten` there): these
// helpers take vectors by reference, so no call between differently built functions carries one.
struct Eight {
    static constexpr int kCount = 8;
    using Float = float __attribute__((vector_size(32)));
    using Int = int32_t __attribute__((vector_size(32)));

    [[gnu::target("avx2")]] static int Bits(const Int& mask) {
        return _mm256_movemask_ps(reinterpret_cast<__m256>(mask));
    }
    [[gnu::target("avx2")]] static void Split(const float* xyz, Float axes[3]) {
        Float a, b, c;
        Load(a, xyz);
        Load(b, xyz + 8);
        Load(c, xyz + 16);
        axes[0] = __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 3, 6, 9, 12, 15, 0, 0), c, 0, 1, 2, 3, 4, 5,
                                          10, 13);
        axes[1] = __builtin_shufflevector(__builtin_shufflevector(a, b, 1, 4, 7, 10, 13, 0, 0, 0), c, 0, 1, 2, 3, 4, 8,
                                          11, 14);
        axes[2] = __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 5, 8, 11, 14, 0, 0, 0), c, 0, 1, 2, 3, 4, 9,
                                          12, 15);
    }
    [[gnu::target("avx2")]] static float Min(const Float& v) {
        const Float h = __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3), m = h < v ? h : v;
        return Four::Min(__builtin_shufflevector(m, m, 0, 1, 2, 3));
    }
    [[gnu::target("avx2")]] static float Max(const Float& v) {
        const Float h = __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3), m = v < h ? h : v;
        return Four::Max(__builtin_shufflevector(m, m, 0, 1, 2, 3));
    }
};
#endif

}  // namespace Engine::Lanes
