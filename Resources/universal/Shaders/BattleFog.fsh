// The fog of war over the battle map. The fog texture carries, per cell:
//   a  the darkness now (0 seen, 140/255 = not seen now, 1 = never any sight),
//   r  the darkness of the update before,
//   g  the hundredths of the second the update was made at,
//   b  its whole seconds modulo 100.
// The fog eases from the old darkness to the new one over the update's
// first quarter second and drifts slowly, so that the edge of sight breathes
// instead of stepping from cell to cell.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D CC_Texture0;
uniform vec4 CC_Time;

void main()
{
    vec4 fog = texture2D(CC_Texture0, v_texCoord);
    float madeAt = fog.b * 255.0 + fog.g * 2.55;
    float now = mod(CC_Time.y, 100.0);
    float age = clamp((mod(now - madeAt + 100.0, 100.0)) * 4.0, 0.0, 1.0);
    float darkness = mix(fog.r, fog.a, age);
    float drift = 0.04 * sin(CC_Time.y * 0.7 + v_texCoord.x * 9.0) * sin(CC_Time.y * 0.5 + v_texCoord.y * 7.0);
    float alpha = clamp(darkness + drift * darkness, 0.0, 1.0);
    gl_FragColor = vec4(0.0, 0.0, 0.0, alpha) * v_fragmentColor.a;
}
