// A sprite drawn through its own hue-rotation shader: the tool behind every hue slider.
#pragma once

#include <string>

#include "engine/scene/sprite.h"

namespace engine {
class ShaderProgram;
}

// Colours turn about the grey axis by `hue` radians and are scaled by the displayed opacity.
// All hue sprites share one shader program ("hue_program"); each has its own program state.
class SpriteWithHue : public engine::Sprite {
  public:
    static SpriteWithHue* create(const std::string& filename);
    static SpriteWithHue* create(const std::string& filename, engine::Rect rect);
    static SpriteWithHue* createWithTexture(engine::Texture* texture);
    static SpriteWithHue* createWithTexture(engine::Texture* texture, engine::Rect rect,
                                            bool rotated = false);
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* spriteFrame);
    static SpriteWithHue* createWithSpriteFrameName(const std::string& spriteFrameName);

    ~SpriteWithHue() override;

    bool initWithTexture(engine::Texture* texture) override;
    bool initWithTexture(engine::Texture* texture, engine::Rect rect) override;
    bool initWithTexture(engine::Texture* texture, engine::Rect rect, bool rotated) override;
    bool initWithSpriteFrame(engine::SpriteFrame* spriteFrame) override;

    void setHue(float hue);  // radians, used as given: no wrapping, no clamping
    float getHue() const;
    float getAlpha() const;  // displayed opacity / 255
    const float (&colorMatrix() const)[3][3] { return _mat; }

    const char* shaderBody() const;

  protected:
    SpriteWithHue();

    void updateColor() override;
    void setupDefaultSettings();
    void initShader();
    void updateColorMatrix();
    void updateAlpha();
    void hueUniformCallback(engine::ShaderProgram* program, int location);

  private:
    template <class Init>
    static SpriteWithHue* makeZeroed(Init&& init);

    float _hue;
    float _mat[3][3];
};
