// Ends the run with one plain "N passed, N failed" line; suites are not counted, their tests are.
export default async function* summary(source) {
  let passed = 0;
  let failed = 0;
  for await (const event of source) {
    if (event.data?.details?.type === "suite") continue;
    if (event.type === "test:pass") passed += 1;
    else if (event.type === "test:fail") failed += 1;
  }
  yield `e2e: ${passed} passed, ${failed} failed\n`;
}
