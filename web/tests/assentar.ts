// Lets the fake bridge's answers (always a little later than the call) and whatever
// the page does with them land before a test looks, the calls the page keeps for after
// the next frame included.
export async function assentar(): Promise<void> {
  await new Promise((r) => requestAnimationFrame(r));
  for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 0));
}
